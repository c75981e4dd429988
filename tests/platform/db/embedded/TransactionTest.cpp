/*
 * Pins how Transaction behaves on a real connection: a commit keeps the work, leaving the scope
 * without one undoes it, and units can nest. The tests write through the fixture's connection c,
 * inside whatever unit is open, and then read the table through a second connection to see what
 * was really committed. An inner unit can undo its own work alone, but its commit becomes final
 * only with the outer one.
 */
#include "BlankDatabase.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace db;

namespace {

class TransactionTest : public BlankDatabase {
protected:
    // Runs outside a Transaction, so the table outlives the rollbacks in the tests. The integer
    // key follows the insert order, which committed() sorts by.
    TransactionTest() { c.execute("CREATE TABLE tb_siparis (siparis_no INTEGER PRIMARY KEY, cari_kodu NVARCHAR(35))"); }

    void add(const char* cari) { c.execute("INSERT INTO tb_siparis (cari_kodu) VALUES (:C)", {{"C", cari}}); }

    // The rows as another connection sees them: committed work only.
    QStringList committed() const {
        auto other = open(QStringLiteral("other"));
        const DataSet d = other->query("SELECT cari_kodu FROM tb_siparis ORDER BY siparis_no");
        QStringList out;
        for (int r = 0; r < d.rowCount(); ++r) out.append(d.text(r, 0));
        return out;
    }
};

TEST_F(TransactionTest, CommitKeepsTheWork) {
    {
        Transaction t(c);
        EXPECT_TRUE(c.inTransaction());
        EXPECT_FALSE(t.isNested());
        add("A");
        add("B");
        t.commit();
        EXPECT_FALSE(t.isActive());
    }
    EXPECT_FALSE(c.inTransaction());
    EXPECT_EQ(committed(), QStringList({"A", "B"}));
}

TEST_F(TransactionTest, LeavingTheScopeWithoutCommitUndoes) {
    {
        Transaction t(c);
        add("A");
    }
    EXPECT_FALSE(c.inTransaction());
    EXPECT_TRUE(committed().isEmpty());
}

TEST_F(TransactionTest, AnExceptionInTheMiddleUndoesEverythingBeforeIt) {
    auto transfer = [&] {
        Transaction t(c);
        add("A");
        // tb_yok does not exist, so control leaves here: B is never added, commit() is never
        // reached, and unwinding destroys t, which takes A back.
        c.execute("INSERT INTO tb_yok VALUES (1)");  // fails
        add("B");
        t.commit();
    };
    EXPECT_THROW(transfer(), DbError);
    EXPECT_FALSE(c.inTransaction());
    EXPECT_TRUE(committed().isEmpty());

    auto other = [&] {
        Transaction t(c);
        add("C");
        // The undo must hang on leaving the scope, not on the kind of exception.
        throw std::runtime_error("not a database error");
    };
    EXPECT_THROW(other(), std::runtime_error);
    EXPECT_TRUE(committed().isEmpty());
}

TEST_F(TransactionTest, AnInnerUnitThatIsNotCommittedUndoesOnlyItsOwnWork) {
    {
        Transaction outer(c);
        add("A");
        try {
            // Declared inside the try, so it is destroyed, and B undone, before the handler is
            // entered.
            Transaction inner(c);
            EXPECT_TRUE(inner.isNested());
            add("B");
            c.execute("INSERT INTO tb_yok VALUES (1)");
            inner.commit();
        } catch (const DbError&) {
        }
        EXPECT_TRUE(c.inTransaction());
        {
            Transaction kept(c);
            add("C");
            kept.commit();
        }
        {
            Transaction dropped(c);
            add("D");
        }
        add("E");
        EXPECT_TRUE(committed().isEmpty());  // nothing is visible before the outer commit
        outer.commit();
    }
    EXPECT_EQ(committed(), QStringList({"A", "C", "E"}));
}

TEST_F(TransactionTest, AnInnerCommitIsUndoneWithTheOuterUnit) {
    {
        Transaction outer(c);
        add("A");
        Transaction inner(c);
        add("B");
        inner.commit();
    }
    EXPECT_FALSE(c.inTransaction());
    EXPECT_TRUE(committed().isEmpty());
}

TEST_F(TransactionTest, AnExplicitRollbackUndoesAtOnceAndEndsTheUnit) {
    Transaction outer(c);
    add("A");
    {
        Transaction inner(c);
        add("B");
        inner.rollback();
        EXPECT_FALSE(inner.isActive());
        // Must throw rather than commit the outer unit's work by mistake.
        EXPECT_THROW(inner.commit(), DbError);
        add("C");  // after the inner rollback: part of the outer unit
    }
    outer.commit();
    EXPECT_THROW(outer.commit(), DbError);
    EXPECT_THROW(outer.rollback(), DbError);
    EXPECT_EQ(committed(), QStringList({"A", "C"}));
}

TEST_F(TransactionTest, AFailedCommitLeavesTheWorkUndone) {
    c.execute("CREATE TABLE tb_cari (cari_kodu NVARCHAR(35) PRIMARY KEY)");
    c.execute("CREATE TABLE tb_sepet (cari_kodu NVARCHAR(35) REFERENCES tb_cari(cari_kodu) "
              "DEFERRABLE INITIALLY DEFERRED)");
    {
        Transaction t(c);
        add("A");
        // tb_cari is empty, so the reference has no parent row; the deferred constraint lets the
        // insert itself pass.
        c.execute("INSERT INTO tb_sepet VALUES ('120.999')");  // checked only at commit
        EXPECT_THROW(t.commit(), DbError);
        // The unit stays active after the failed commit, so its destructor still rolls back.
        // Otherwise c would be left inside the transaction.
        EXPECT_TRUE(t.isActive());
    }
    EXPECT_FALSE(c.inTransaction());
    EXPECT_TRUE(committed().isEmpty());
    EXPECT_EQ(c.query("SELECT COUNT(*) FROM tb_sepet").integer(0, 0), 0);
}

TEST_F(TransactionTest, WorkTheServerAlreadyRolledBackIsNotReportedAsCommitted) {
    Transaction outer(c);
    add("A");
    {
        Transaction inner(c);
        // Ends the transaction behind both objects. The destructor of inner then finds nothing to
        // undo and must not throw, and outer must not report A as saved.
        c.execute("ROLLBACK");  // the whole transaction is gone, as after a lost lock
    }
    EXPECT_FALSE(c.inTransaction());
    EXPECT_THROW(outer.commit(), DbError);
    EXPECT_TRUE(committed().isEmpty());
}

}  // namespace
