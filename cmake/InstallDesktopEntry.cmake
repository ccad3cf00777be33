# Run while installing, from install_desktop_files (DesktopFiles.cmake): installs
# the menu entry _entry_source as _entry_folder/_entry_name below the install
# prefix, its line "Exec=<_entry_program>" naming the program by its full
# installed path, <prefix>/<_entry_program_folder>/<_entry_program>. The
# filled-in entry is written in _entry_work, under a name of the run's own, for
# file(INSTALL), which honours DESTDIR and the install manifest, and removed
# again, so that no file of an install run as root stays behind in the build
# tree.

cmake_path(ABSOLUTE_PATH _entry_program_folder BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}"
    NORMALIZE OUTPUT_VARIABLE _entry_path)
cmake_path(APPEND _entry_path "${_entry_program}")

# A path with other characters than these is quoted as the desktop entry format
# asks: in double quotes, with " ` $ and \ escaped by a backslash, and then every
# backslash doubled once more as in any string value; % is written %%.
set(_entry_command "${_entry_path}")
if(_entry_command MATCHES "[^-A-Za-z0-9/._+,:@=]")
    string(REGEX REPLACE "([\"`$\\])" "\\\\\\1" _entry_command "${_entry_command}")
    string(REPLACE "\\" "\\\\" _entry_command "${_entry_command}")
    string(REPLACE "%" "%%" _entry_command "${_entry_command}")
    set(_entry_command "\"${_entry_command}\"")
endif()

# The entry read with a line break before its first line, so every line starts
# after one. Its one Exec line is the bare name, replaced as plain text, since
# the command's backslashes are its own.
file(READ "${_entry_source}" _entry_text)
string(PREPEND _entry_text "\n")
string(REGEX MATCHALL "\nExec=[^\n]*" _entry_execs "${_entry_text}")
if(NOT _entry_execs STREQUAL "\nExec=${_entry_program}")
    message(FATAL_ERROR "${_entry_source}: wants one line Exec=${_entry_program}")
endif()
string(REPLACE "\nExec=${_entry_program}" "\nExec=${_entry_command}" _entry_text "${_entry_text}")
string(SUBSTRING "${_entry_text}" 1 -1 _entry_text)

# A name of this run's own: installs from one build tree may run side by side.
string(RANDOM LENGTH 12 _entry_run)
set(_entry_written "${_entry_work}/${_entry_name}.${_entry_run}.installing")
file(WRITE "${_entry_written}" "${_entry_text}")
cmake_path(ABSOLUTE_PATH _entry_folder BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}")
file(INSTALL DESTINATION "${_entry_folder}" TYPE FILE
    RENAME "${_entry_name}" FILES "${_entry_written}")
file(REMOVE "${_entry_written}")
