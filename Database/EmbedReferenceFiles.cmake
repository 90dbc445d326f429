# Writes OUTPUT, a C++ source holding the text of every .tsv file under ROOT, so that the program
# and the tests carry the reference rows without a data path at run time.
# cmake -DROOT=<folder> -DOUTPUT=<file.cpp> -P EmbedReferenceFiles.cmake
file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/*.tsv")
list(SORT files)
set(delimiter "ambrel_reference")
set(code "// Generated from Database/Reference by EmbedReferenceFiles.cmake; do not edit.\n")
string(APPEND code "#include \"Database/ReferenceData.h\"\n\nnamespace Schema {\n\n")
string(APPEND code "const std::vector<EmbeddedFile>& embeddedReferenceFiles() {\n")
string(APPEND code "    static const std::vector<EmbeddedFile> files = {\n")
foreach(file IN LISTS files)
  file(READ "${ROOT}/${file}" text)
  string(FIND "${text}" ")${delimiter}\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${file} holds the text \")${delimiter}\"")
  endif()
  string(APPEND code "        {\"${file}\", R\"${delimiter}(${text})${delimiter}\"},\n")
endforeach()
string(APPEND code "    };\n    return files;\n}\n\n}  // namespace Schema\n")
# Rewritten only when it changes, so an unchanged data set rebuilds nothing.
file(CONFIGURE OUTPUT "${OUTPUT}" CONTENT "${code}" @ONLY)
