# qdn_user_program(target): an executable the suite runs or a user starts, built into bin/ of
# the build tree and installed into lib/qdn, the installed suite's program directory.
function(qdn_user_program target)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
  install(TARGETS ${target} RUNTIME DESTINATION lib/qdn)
endfunction()

# qdn_program(name sources...) builds an executable of the suite linked against the frame and
# the record layouts.
function(qdn_program name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE frame records)
  qdn_user_program(${name})
endfunction()

# The one line of a program folder: qdn_program_folder(name) builds every .cpp of the folder
# but main.cpp into the library name_lib (linked to frame and records), which the tests link,
# and main.cpp into the executable name.
function(qdn_program_folder name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
  add_library(${name}_lib STATIC ${sources})
  target_link_libraries(${name}_lib PUBLIC frame records)
  qdn_program(${name} main.cpp)
  target_link_libraries(${name} PRIVATE ${name}_lib)
endfunction()

# Sources of a library folder: every .cpp directly in it.
function(qdn_folder_sources out folder)
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# A folder of several programs on one engine: qdn_programs_folder(folder prog...) builds every
# .cpp of the folder but the programs' mains (prog.cpp) into folder_lib, which the tests link,
# and each prog.cpp into the executable prog.
function(qdn_programs_folder folder)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(program ${ARGN})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${program}.cpp)
  endforeach()
  add_library(${folder}_lib STATIC ${sources})
  target_link_libraries(${folder}_lib PUBLIC frame records)
  foreach(program ${ARGN})
    qdn_program(${program} ${program}.cpp)
    target_link_libraries(${program} PRIVATE ${folder}_lib)
  endforeach()
endfunction()
