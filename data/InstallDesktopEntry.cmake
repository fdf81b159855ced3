# Runs at install time: writes the desktop entry with the executable's
# absolute path under the prefix actually installed to (cmake --install
# --prefix DIR may differ from the configured one), quoted where the path
# needs it. Expects ZEL_DESKTOP_TEMPLATE, ZEL_BINDIR, ZEL_APPSDIR and
# ZEL_MIME_TYPES (a ;-list) to be set by the install rule.

function(zel_absolute out dir)
    if(IS_ABSOLUTE "${dir}")
        set(${out} "${dir}" PARENT_SCOPE)
    else()
        set(${out} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
    endif()
endfunction()

zel_absolute(bindir "${ZEL_BINDIR}")
zel_absolute(appsdir "${ZEL_APPSDIR}")
set(program "${bindir}/zel_mediaplayer")

# An Exec program path with anything but plain characters is quoted; inside
# the quotes ", `, $ and \ are escaped, and each \ is then doubled once more
# for the desktop entry's string type.
if(program MATCHES "^[A-Za-z0-9_./+-]+$")
    set(exec "${program}")
else()
    string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" quoted "${program}")
    string(REPLACE "\\" "\\\\" quoted "${quoted}")
    set(exec "\"${quoted}\"")
endif()
string(REPLACE "\\" "\\\\" tryexec "${program}")

file(READ "${ZEL_DESKTOP_TEMPLATE}" entry)
string(REPLACE "{{EXEC}}" "${exec}" entry "${entry}")
string(REPLACE "{{TRYEXEC}}" "${tryexec}" entry "${entry}")
string(REPLACE "{{MIME_TYPES}}" "${ZEL_MIME_TYPES};" entry "${entry}")
set(target "$ENV{DESTDIR}${appsdir}/zel_mediaplayer.desktop")
message(STATUS "Installing: ${target}")
file(MAKE_DIRECTORY "$ENV{DESTDIR}${appsdir}")
file(WRITE "${target}" "${entry}")
