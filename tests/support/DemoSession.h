#pragma once

#include "EmbeddedFixture.h"
#include "core/AppContext.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"

// A session on a copy of the demo database, for screen and query tests: the settings, the
// user (the test fills in who), the data module whose connections open the fixture's
// database, and the context screens are built with (no Shell and no stock record unless
// the test sets them).
struct DemoSession {
    DemoSession() : data(settings, user) {
        data.setConnectionFactory([this]() -> std::unique_ptr<db::Connection> { return server.openAnother("test"); });
    }

    EmbeddedFixture server;
    core::TProperties settings;
    core::TProgramUser user;
    core::TDataListeModul data;
    core::AppContext context{&settings, &user, &data, nullptr, nullptr};
};
