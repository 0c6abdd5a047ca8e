# Installs Tindra the way a Linux game is installed: `cmake --install build --prefix PREFIX` lays out
#   PREFIX/bin/tindra                       the program
#   PREFIX/share/tindra/{Assets,Shaders}    its data, found by the program as ../share/tindra
#   PREFIX/share/applications, icons, metainfo and man/man6   what desktops, software centres and man read
# and `cpack -G DEB` (configured from the build folder) turns the same layout under /usr into a .deb.
#
# The project(...) line's VERSION is the one version: --version, the metadata's release and the package are
# all filled in from it here.

set(TINDRA_APP_ID com.halcyra.Tindra)
# The day the version on the project(...) line was released; change both together.
set(TINDRA_RELEASE_DATE 2026-12-14)
set(TINDRA_HOMEPAGE https://halcyra.example/tindra)

set(TINDRA_PACKAGING ${PROJECT_SOURCE_DIR}/packaging)
set(TINDRA_GENERATED ${PROJECT_BINARY_DIR}/generated)

configure_file(${PROJECT_SOURCE_DIR}/src/engine/Version.cpp.in ${TINDRA_GENERATED}/Version.cpp @ONLY)
# The version belongs to the engine layer that declares it, so tests and tools see it too.
target_sources(tindra_engine PRIVATE ${TINDRA_GENERATED}/Version.cpp)
configure_file(${TINDRA_PACKAGING}/${TINDRA_APP_ID}.metainfo.xml.in ${TINDRA_GENERATED}/${TINDRA_APP_ID}.metainfo.xml
               @ONLY)
configure_file(${TINDRA_PACKAGING}/tindra.6.in ${TINDRA_GENERATED}/tindra.6 @ONLY)
# Debian keeps manual pages compressed; -n leaves the name and time out, so the file is the same every time.
find_program(TINDRA_GZIP gzip REQUIRED)
execute_process(COMMAND ${TINDRA_GZIP} -9 -n -c ${TINDRA_GENERATED}/tindra.6
                OUTPUT_FILE ${TINDRA_GENERATED}/tindra.6.gz COMMAND_ERROR_IS_FATAL ANY)

# The program looks for its data at ../share/tindra beside itself, so these two folders are fixed rather than
# taken from GNUInstallDirs, whose cache entries could pull them apart.
install(TARGETS tindra RUNTIME DESTINATION bin)
# The UI font is a link into Debian's fonts-lato, installed as the link; the package depends on fonts-lato.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/Assets ${PROJECT_SOURCE_DIR}/Shaders DESTINATION share/tindra
        PATTERN "*.tmp-*" EXCLUDE PATTERN ".gitkeep" EXCLUDE)
install(FILES ${TINDRA_PACKAGING}/${TINDRA_APP_ID}.desktop DESTINATION share/applications)
install(DIRECTORY ${TINDRA_PACKAGING}/icons/hicolor DESTINATION share/icons)
install(FILES ${TINDRA_GENERATED}/${TINDRA_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${TINDRA_GENERATED}/tindra.6.gz DESTINATION share/man/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tindra)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Halcyra)
set(CPACK_PACKAGE_CONTACT "Halcyra <tindra@halcyra.example>")
set(CPACK_PACKAGE_HOMEPAGE_URL ${TINDRA_HOMEPAGE})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "2D platformer about a shape-shifting paper fox")
# Lines of the control file's long description stay under 80 columns.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Arrow-key sequences fold the fox into a bear, a bunny or a dragon, each with\n"
    "its own speed, jump and attack, on the way from a meadow through caves and a\n"
    "spiders' hall to the spider queen. The game carries the level editor its\n"
    "designers use.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from dpkg-shlibdeps reading the program; the font is only opened by name.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-lato)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

# The install tree and the package are checked as a player and a packager get them. The sanitizer build
# skips this: it checks memory, and the files laid out are the same.
if(TINDRA_TESTS AND NOT TINDRA_SANITIZE)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_test(NAME InstallTest
           COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tests/install/install_test.py
                   --build ${PROJECT_BINARY_DIR} --source ${PROJECT_SOURCE_DIR} --program $<TARGET_FILE:tindra>
                   --version ${PROJECT_VERSION} --app-id ${TINDRA_APP_ID})
  set_tests_properties(InstallTest PROPERTIES TIMEOUT 600)
endif()
