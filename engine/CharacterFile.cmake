# The character file reader, shared by the engine, acstool and the fuzz target.
add_library(familiar_charfile STATIC
  ${CMAKE_CURRENT_LIST_DIR}/CharacterFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CharacterFileReferences.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ManifestCycles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ManifestShape.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ManifestReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ManifestValues.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZipArchive.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZipEntryName.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZipWriter.cpp
)
target_link_libraries(familiar_charfile PUBLIC Qt6::Core Qt6::Gui PRIVATE PkgConfig::LIBZIP)
