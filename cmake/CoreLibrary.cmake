# quorvane_core_settings(<target>): what every build of the core library shares (the client's and
# the fuzzing build's): its include root, the build settings compiled into it, and its libraries.
function(quorvane_core_settings target)
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src/core)
    target_compile_definitions(${target}
        PUBLIC QT_NO_SIGNALS_SLOTS_KEYWORDS QT_NO_URL_CAST_FROM_STRING QT_NO_CAST_FROM_ASCII
        PRIVATE
            QUORVANE_DEFAULT_API_BASE_URL="${QUORVANE_API_BASE_URL}"
            QUORVANE_DEFAULT_PUBLISHER_KEYS="${QUORVANE_PUBLISHER_KEYS}"
            QUORVANE_DEFAULT_UPDATE_FEED_URL="${QUORVANE_UPDATE_FEED_URL}"
            QUORVANE_DEFAULT_UPDATE_KEY="${QUORVANE_UPDATE_KEY}"
            QUORVANE_CLIENT_VERSION="${PROJECT_VERSION}"
            QUORVANE_CLIENT_BUILD="${QUORVANE_CLIENT_BUILD}")
    target_link_libraries(${target}
        PUBLIC Qt6::Core Qt6::Network Qt6::DBus Qt6::Concurrent QCoro6::Core QCoro6::Network QCoro6::DBus
        PRIVATE PkgConfig::LIBSECRET PkgConfig::LIBARCHIVE PkgConfig::LIBPLIST PkgConfig::LIBSODIUM PkgConfig::ZLIB
                PkgConfig::LIBCRYPTO)
endfunction()
