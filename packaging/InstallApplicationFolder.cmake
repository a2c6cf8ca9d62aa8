# Run by cmake --install and by CPack: puts the application folder where the
# install prefix calls for, and the launcher that starts the program from it.
# Always lib/, never the multiarch folder GNUInstallDirs gives /usr: the
# folder holds programs of the package's own, as Debian keeps them.
set(SCRIVLET_INSTALL_APP_DIR "${CMAKE_INSTALL_PREFIX}/lib/scrivlet-configurator")

file(INSTALL ${SCRIVLET_INSTALLED_PROGRAMS} DESTINATION "${SCRIVLET_INSTALL_APP_DIR}"
     USE_SOURCE_PERMISSIONS)
# As install(TARGETS) would for a stripped install, as the package makes.
if(CMAKE_INSTALL_DO_STRIP AND SCRIVLET_STRIP)
    foreach(program ${SCRIVLET_INSTALLED_PROGRAMS})
        get_filename_component(name "${program}" NAME)
        execute_process(COMMAND "${SCRIVLET_STRIP}" "$ENV{DESTDIR}${SCRIVLET_INSTALL_APP_DIR}/${name}")
    endforeach()
endif()
file(INSTALL ${SCRIVLET_INSTALLED_STYLE_SHEETS} DESTINATION "${SCRIVLET_INSTALL_APP_DIR}")
configure_file("${SCRIVLET_LAUNCHER_TEMPLATE}" "${SCRIVLET_LAUNCHER}" @ONLY)
file(INSTALL "${SCRIVLET_LAUNCHER}" DESTINATION "${CMAKE_INSTALL_PREFIX}/${SCRIVLET_BINDIR}"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                      WORLD_READ WORLD_EXECUTE)
