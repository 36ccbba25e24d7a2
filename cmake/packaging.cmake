# `make package`: a Debian package of everything install() places, with CPack. The libraries it
# needs are found by dpkg-shlibdeps; what the program loads at run time without linking it is
# named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Lumora developers <lumora@lumora.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "picture viewer for folders of BMP, GIF and JPEG pictures")
set(CPACK_PACKAGE_DESCRIPTION
    "Lumora shows the pictures of a folder as a grid of thumbnails, or the top\n\
picture of every folder of a tree with the number of pictures in each. It has\n\
a full-screen automatic slide show, a manual viewer with a strip of thumbnails\n\
and zoom, and a protect manager that hides pictures from viewers. The user\n\
interface is Japanese.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The X11 platform plugin, without which no window opens; the Japanese font the windows ask for,
# and Qt's Japanese texts for its own dialogs (the folder and colour choosers).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-ipafont-gothic, qt6-translations-l10n")
# Folders the package shares with the system keep the system's modes.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
