# The installed tree, the same under any prefix (~/.local for a user, /usr for the system package):
#   lib/quorvane/quorvane   the program; the folder is what an update replaces as a whole
#   bin/quorvane            a relative link to it
#   share/applications, share/icons/hicolor, share/metainfo   the desktop's entries
# The QML module and every library of the project are linked into the program; Qt comes from the
# system, so the tree needs no run path and moves freely.
set(QUORVANE_APP_FOLDER lib/quorvane)
set(QUORVANE_APP_ID com.quorvane.Quorvane)

install(TARGETS quorvane quorvane-auto-update RUNTIME DESTINATION ${QUORVANE_APP_FOLDER})
# Which release the tree is, in the words its signature's trusted comment uses; an update checks it.
file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/VERSION
     CONTENT "Quorvane ${PROJECT_VERSION} (${QUORVANE_CLIENT_BUILD})\n")
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/VERSION DESTINATION ${QUORVANE_APP_FOLDER})
install(CODE "
    set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(MAKE_DIRECTORY \"\${bin}\")
    file(REMOVE \"\${bin}/quorvane\")
    file(CREATE_LINK ../${QUORVANE_APP_FOLDER}/quorvane \"\${bin}/quorvane\" SYMBOLIC)
    message(STATUS \"Installing: \${bin}/quorvane -> ../${QUORVANE_APP_FOLDER}/quorvane\")")

# Registers the "quorvane" URL scheme: the desktop opens sign-in redirects with the client.
install(FILES data/${QUORVANE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/icons/quorvane.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${QUORVANE_APP_ID}.svg)
foreach(size 48 128 256)
    install(FILES data/icons/quorvane-${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${QUORVANE_APP_ID}.png)
endforeach()
configure_file(data/${QUORVANE_APP_ID}.metainfo.xml ${CMAKE_CURRENT_BINARY_DIR}/${QUORVANE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${QUORVANE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# What a Debian package carries beside the tree: its copyright and its change log, compressed.
install(FILES data/copyright DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/quorvane)
find_program(GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
    COMMAND ${GZIP} -n -9 -c ${CMAKE_CURRENT_SOURCE_DIR}/data/changelog > ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
    DEPENDS data/changelog VERBATIM)
add_custom_target(quorvane_changelog ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
add_dependencies(quorvane quorvane_changelog)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/quorvane)

# The user manager's timer that runs "quorvane auto-update" every 6 hours while no window is open:
# lib/systemd/user, where the user manager looks under /usr and /usr/local; scripts/install moves
# them to share/systemd/user for a prefix in the home folder. The service names the program by its
# installed path, known only once the prefix is.
set(QUORVANE_USER_UNITS lib/systemd/user)
install(FILES data/quorvane-auto-update.timer DESTINATION ${QUORVANE_USER_UNITS})
install(CODE "
    set(units \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${QUORVANE_USER_UNITS}\")
    set(QUORVANE_PROGRAM \"\${CMAKE_INSTALL_PREFIX}/${QUORVANE_APP_FOLDER}/quorvane-auto-update\")
    configure_file(\"${CMAKE_CURRENT_SOURCE_DIR}/data/quorvane-auto-update.service.in\"
                   \"\${units}/quorvane-auto-update.service\" @ONLY)
    message(STATUS \"Installing: \${units}/quorvane-auto-update.service\")")
