# tesvira_add_library(NAME [DEPENDS lib...] [PRIVATE_DEPENDS lib...] SOURCES file...)
#
# One static library per folder of src/. DEPENDS are the layers below it (public, so a
# test that links the library gets them too); PRIVATE_DEPENDS are outside libraries only
# this one calls. Includes name the path from src/: "platform/db/Connection.h".
function(tesvira_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;PRIVATE_DEPENDS;SOURCES" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE tesvira_warnings ${ARG_PRIVATE_DEPENDS})
  set_target_properties(${name} PROPERTIES AUTOUIC_SEARCH_PATHS ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()
