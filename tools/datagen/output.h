#pragma once
// Writing the files of the working folder: folders, text and binary files, PNG and JPEG pictures.
//
// Every write goes through the record of what this tool last wrote there (output_record.h): a file that is
// missing, holds what the record says, or already holds the new bytes is written; a file changed since (a
// level saved in the editor, an INI file edited by hand) is kept, with one line on stdout naming it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace datagen {

// Reads the record of `root`; every write below must name the same root. Call once, before writing.
void OpenOutput(const std::string& root);
// Saves the record of what was written; also after a failed run, so that it stays true.
void CloseOutput();

// What to add to the line that names a kept file, given the bytes it holds; empty for nothing.
using KeptNote = std::function<std::string(const std::string& kept)>;

// `relative` is a '/'-separated path below the working folder; missing folders are created.
void WriteBytes(const std::string& root, const std::string& relative, const std::vector<std::uint8_t>& bytes,
                const KeptNote& note = nullptr);
void WriteText(const std::string& root, const std::string& relative, const std::string& text);
// Pixels are RGBA, row by row from the top.
void WritePng(const std::string& root, const std::string& relative, int width, int height,
              const std::vector<std::uint8_t>& rgba);
// Pixels are RGB, row by row from the top.
void WriteJpeg(const std::string& root, const std::string& relative, int width, int height,
               const std::vector<std::uint8_t>& rgb, int quality = 92);

}  // namespace datagen
