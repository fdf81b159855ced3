# The Debian package: `cpack -G DEB` in a build folder configured for /usr
# (tools/make-deb.sh does it all). The libraries the programs link come from
# dpkg-shlibdeps; the GStreamer plugins the engine loads at run time are named
# here, since no library link shows them. The desktop entry, icons, AppStream
# description and MIME type are installed by the project's own install rules;
# the Debian changelog and the copyright file go to /usr/share/doc/<package>,
# the manual pages to /usr/share/man/man1.

set(ZEL_DEB_PACKAGE zel-player)
set(ZEL_DEB_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/${ZEL_DEB_PACKAGE})

# dpkg and lintian want the changelog compressed at maximum, without the
# file name and time stamp (so that the same sources give the same package).
set(zel_changelog ${CMAKE_BINARY_DIR}/packaging/changelog.Debian)
add_custom_command(OUTPUT ${zel_changelog}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_LIST_DIR}/changelog.Debian ${zel_changelog}
    COMMAND gzip -9nf ${zel_changelog}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/changelog.Debian
    COMMENT "Compressing the Debian changelog"
    VERBATIM)
# The manual pages, compressed the same way.
set(zel_manpages)
foreach(page zel_mediaplayer.1 Zel_FilterList.1)
    set(zel_page ${CMAKE_BINARY_DIR}/packaging/${page})
    add_custom_command(OUTPUT ${zel_page}.gz
        COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_LIST_DIR}/man/${page} ${zel_page}
        COMMAND gzip -9nf ${zel_page}
        DEPENDS ${CMAKE_CURRENT_LIST_DIR}/man/${page}
        VERBATIM)
    list(APPEND zel_manpages ${zel_page}.gz)
endforeach()
add_custom_target(zel_changelog ALL DEPENDS ${zel_changelog}.gz ${zel_manpages})
install(FILES ${zel_changelog}.gz ${CMAKE_CURRENT_LIST_DIR}/copyright
    DESTINATION ${ZEL_DEB_DOCDIR})
install(FILES ${zel_manpages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${ZEL_DEB_PACKAGE})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "compact classic media player")
# CPack puts the summary first and indents every line of the rest; an empty
# line becomes the paragraph mark " .".
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Zel_Player is a small borderless media player panel with picture buttons,
position, volume, balance and speed sliders, a playlist window and a video
window. Through GStreamer it plays MP3, FLAC, Ogg Vorbis, Opus, M4A/AAC,
WavPack, Matroska, WAV, WMA and MIDI sound, internet radio and HTTP streams,
and MP4, MKV, WebM, Ogg, MPEG, AVI, DivX, WMV and ASF video, and shows JPEG,
PNG, GIF, WebP and BMP pictures. Playlists (M3U, PLS, XSPF, CUE sheets) play
without gaps and are kept across runs.

The desktop's media keys and media widgets control it, a screen reader and
the keyboard alone can work it, and its companion tool Zel_FilterList lists
the installed media components by category.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Zel_Player developers <developers@zel-player.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# playbin, the converters and the picture sink (base); the sound sinks,
# scaletempo, audiopanorama and the MP3 decoder (good).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good")
# The other formats: WMA, WMV, DivX and MPEG decoders (libav, ugly, bad), MIDI
# (the synthesiser in bad and a General MIDI soundfont), Wayland sessions
# without XWayland, TIFF and the other picture formats of the converter, and
# the tools that refresh the desktop's databases after an association.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "gstreamer1.0-libav, gstreamer1.0-plugins-ugly, gstreamer1.0-plugins-bad, timgm6mb-soundfont | fluid-soundfont-gm, qt6-wayland, qt6-image-formats-plugins, desktop-file-utils, shared-mime-info")
# Folders as Debian has them, whatever the builder's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
