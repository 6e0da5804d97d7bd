# kv_add_gtest(<name> SOURCES <files...> [LIBS <targets...>] [SCREEN] [ALONE] [LOCK <names>]
#              [RESOURCES <files...>])
#   A GoogleTest program for Windows, run under Wine by ctest, one ctest entry per test case.
#   SCREEN: the tests read or drive the shared Xvfb screen, so they never run side by side.
#   RESOURCES: .rc files linked into the test program.
#   LOCK: other shared things the tests use one at a time (ctest resource locks, one name or
#   a list), such as a data folder, audio_devices for every test that lists the audio
#   capture devices, or compressors for every test that lists the video or audio
#   compressors: Wine's device enumerator writes a category's devices anew into the
#   registry at each listing, so a listing in another process at the same time sees only
#   some of them. SCREEN and LOCK go together.
#   ALONE: nothing else runs beside the tests (the system dialogs Wine drives in them can lose
#   the end of their modal loop on a machine busy with other tests).
function(kv_add_gtest name)
  cmake_parse_arguments(arg "SCREEN;ALONE" "" "SOURCES;LIBS;RESOURCES;LOCK" ${ARGN})
  add_executable(${name} ${arg_SOURCES} ${arg_RESOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBS} kvtestsupport GTest::gmock GTest::gtest_main)
  set(locks)
  if(arg_SCREEN)
    list(APPEND locks screen)
  endif()
  list(APPEND locks ${arg_LOCK})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    WORKING_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
    PROPERTIES TIMEOUT 120)
  # A list does not pass through the discovery's PROPERTIES: the locks are set by a script
  # that ctest reads after the discovered tests.
  set(serial FALSE)
  if(arg_ALONE)
    set(serial TRUE)
  endif()
  if(locks OR arg_ALONE)
    set(locks_script ${CMAKE_CURRENT_BINARY_DIR}/${name}_locks.cmake)
    file(WRITE ${locks_script}
         "foreach(test IN LISTS ${name}_TESTS)\n"
         "  set_tests_properties(\"\${test}\" PROPERTIES RESOURCE_LOCK \"${locks}\" RUN_SERIAL ${serial})\n"
         "endforeach()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${locks_script})
  endif()
endfunction()

# kv_add_script_test(<name> <script.py> [SCREEN] [LOCK <names>] [DEPENDS <targets...>] [TIMEOUT <s>])
#   An end-to-end test written in Python that drives Windows programs through tools/winlaunch.
#   SCREEN and LOCK as for kv_add_gtest; here both may be given.
function(kv_add_script_test name script)
  cmake_parse_arguments(arg "SCREEN" "TIMEOUT" "DEPENDS;ARGS;LOCK" ${ARGN})
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 300)
  endif()
  add_test(NAME ${name}
           COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/${script} ${arg_ARGS}
           WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${arg_TIMEOUT}
    ENVIRONMENT "KV_BUILD=${CMAKE_BINARY_DIR};KV_BIN=${CMAKE_RUNTIME_OUTPUT_DIRECTORY};KV_SOURCE=${CMAKE_SOURCE_DIR};PYTHONPATH=${CMAKE_SOURCE_DIR}/tests/lib;PYTHONDONTWRITEBYTECODE=1")
  set(locks)
  if(arg_SCREEN)
    list(APPEND locks screen)
  endif()
  if(arg_LOCK)
    list(APPEND locks ${arg_LOCK})
  endif()
  if(locks)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK "${locks}")
  endif()
endfunction()

# kv_register_in_prefix(<target>)
#   A stand-in COM server of ours (outside/*) that the test and run scripts register in
#   the Wine prefix with regsvr32.
function(kv_register_in_prefix target)
  set_property(GLOBAL APPEND PROPERTY KV_PREFIX_SERVERS "$<TARGET_FILE:${target}>")
endfunction()

# kv_register_in_test_prefix(<target>)
#   Test equipment (outside/*): a COM server that only the test run registers in its
#   Wine prefix, never the run script.
function(kv_register_in_test_prefix target)
  set_property(GLOBAL APPEND PROPERTY KV_TEST_PREFIX_SERVERS "$<TARGET_FILE:${target}>")
endfunction()

# kv_install_as_system_dll(<target> <file name>)
#   A stand-in that takes the place of a system DLL Wine's own cannot replace (wmvcore.dll):
#   the test and run scripts copy it into the prefix's system folder under that name, make
#   it a native override there and register its COM classes from that place.
function(kv_install_as_system_dll target name)
  set_property(GLOBAL APPEND PROPERTY KV_SYSTEM_DLLS "$<TARGET_FILE:${target}>\t${name}")
endfunction()
