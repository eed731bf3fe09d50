#pragma once
// Writing the files of the working folder: folders, text and binary files, PNG and JPEG pictures.
#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

// `relative` is a '/'-separated path below the working folder; missing folders are created.
std::string OutputPath(const std::string& root, const std::string& relative);
void WriteBytes(const std::string& root, const std::string& relative, const std::vector<std::uint8_t>& bytes);
void WriteText(const std::string& root, const std::string& relative, const std::string& text);
// Pixels are RGBA, row by row from the top.
void WritePng(const std::string& root, const std::string& relative, int width, int height,
              const std::vector<std::uint8_t>& rgba);
// Pixels are RGB, row by row from the top.
void WriteJpeg(const std::string& root, const std::string& relative, int width, int height,
               const std::vector<std::uint8_t>& rgb, int quality = 92);

}  // namespace datagen
