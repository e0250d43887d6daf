# Run by ctest with -DOBJDUMP=... -DEXE=...: a release Vantora.exe carries no
# debug sections and keeps its icons, version information and manifest.
execute_process(COMMAND ${OBJDUMP} -h -p ${EXE} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${OBJDUMP} could not read ${EXE}")
endif()
string(REGEX MATCHALL "[ \t]\\.debug_[a-z_]+" debug "${dump}")
if(debug)
  message(FATAL_ERROR "${EXE} carries debug sections:${debug}")
endif()
# Resource types: icon 3, group icon 14, version 16, manifest 24.
foreach(type 000003 00000e 000010 000018)
  if(NOT dump MATCHES "\n0[0-9a-f][0-9a-f]   Entry: ID: 0x${type},")
    message(FATAL_ERROR "${EXE} lacks the resources of type 0x${type}")
  endif()
endforeach()
message(STATUS "${EXE}: no debug sections; icons, version information and manifest present")
