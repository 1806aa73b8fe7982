# Compiles through ccache when it is installed, so that a second build folder or a fresh clone of the
# project reuses what an earlier build compiled. Paths under the source folder are hashed relative to
# it (CCACHE_BASEDIR, unless the environment sets its own), so clones in different folders share
# results; objects with debug information still name their own folder, so ccache keeps those apart.
# A launcher given on the command line or in the environment wins; QUORVANE_CCACHE=OFF turns it off.
option(QUORVANE_CCACHE "Compile through ccache when it is installed" ON)
find_program(QUORVANE_CCACHE_PROGRAM ccache)

if(QUORVANE_CCACHE AND QUORVANE_CCACHE_PROGRAM AND NOT DEFINED CMAKE_CXX_COMPILER_LAUNCHER
   AND NOT DEFINED ENV{CMAKE_CXX_COMPILER_LAUNCHER})
    set(launcher ${CMAKE_BINARY_DIR}/ccache-launcher)
    # Compiles directly when ccache has gone since the build was configured.
    file(CONFIGURE OUTPUT ${launcher} @ONLY CONTENT [[#!/bin/sh
[ -x "@QUORVANE_CCACHE_PROGRAM@" ] || exec "$@"
: "${CCACHE_BASEDIR:=@PROJECT_SOURCE_DIR@}"
export CCACHE_BASEDIR
exec "@QUORVANE_CCACHE_PROGRAM@" "$@"
]])
    file(CHMOD ${launcher} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                       WORLD_READ WORLD_EXECUTE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()
