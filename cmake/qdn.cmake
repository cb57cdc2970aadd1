# One line per program folder: qdn_program(name sources...) builds an executable of the suite
# linked against the frame and the record layouts.
function(qdn_program name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE frame records)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
endfunction()

# Sources of a library folder: every .cpp directly in it.
function(qdn_folder_sources out folder)
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  set(${out} ${sources} PARENT_SCOPE)
endfunction()
