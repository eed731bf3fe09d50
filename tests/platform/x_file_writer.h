#pragma once
// Writes the other forms of a text .x model for the reader's tests: the binary form, as the format's
// documentation gives its tokens (names, strings with their separator, integer and float lists, GUIDs,
// braces and the words and punctuation of template declarations), and the MSZIP-compressed form of either.
// The text is what the tests write themselves: a number with a point or an exponent is a float.
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace xwriter {

inline const char kTextHeader[] = "xof 0303txt 0032\n";

class BinaryWriter {
public:
    // `wide_separators`: a string's separator as a double word, as the documentation's table gives it.
    BinaryWriter(bool doubles, bool wide_separators) : doubles_(doubles), wide_separators_(wide_separators) {}

    std::string Convert(const std::string& text) {
        out_ = std::string("xof 0303bin ") + (doubles_ ? "0064" : "0032");
        std::size_t at = 0;
        while (at < text.size()) {
            const unsigned char c = text[at];
            if (std::isspace(c)) {
                ++at;
            } else if (c == '#' || text.compare(at, 2, "//") == 0) {
                at = text.find('\n', at);
                at = at == std::string::npos ? text.size() : at;
            } else if (c == ',' || c == ';') {
                // Lists take no separators; elsewhere (template members, restrictions) they are tokens.
                if (list_.empty()) {
                    Word(c == ',' ? 0x13 : 0x14);
                }
                ++at;
            } else if (c == '"') {
                const std::size_t close = text.find('"', at + 1);
                Flush();
                Word(2);
                Record(text.substr(at + 1, close - at - 1));
                at = close + 1;
                while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) {
                    ++at;
                }
                // The string's separator is part of its record.
                Word(at < text.size() && text[at] == ',' ? 0x13 : 0x14);
                if (wide_separators_) {
                    Word(0);
                }
                at += at < text.size() && (text[at] == ',' || text[at] == ';');
            } else if (c == '<') {
                const std::size_t close = text.find('>', at);
                Flush();
                Guid(text.substr(at + 1, close - at - 1));
                at = close + 1;
            } else if (std::isdigit(c) || c == '-' || c == '+' || (c == '.' && std::isdigit(text[at + 1]))) {
                std::size_t end = at + 1;
                while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) ||
                                             std::strchr(".+-_", text[end]) != nullptr)) {
                    ++end;
                }
                const std::string word = text.substr(at, end - at);
                // Digits that run into letters are a name; an exponent, nan and inf are not letters here.
                if (std::any_of(word.begin(), word.end(), [](char ch) {
                        return ch == '_' || (std::isalpha(static_cast<unsigned char>(ch)) &&
                                             std::strchr("eEnNaAiIfF", ch) == nullptr);
                    })) {
                    Name(word);
                } else {
                    Number(word);
                }
                at = end;
            } else if (std::isalpha(c) || c == '_' || c >= 0x80) {
                std::size_t end = at + 1;
                while (end < text.size() &&
                       (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_' ||
                        static_cast<unsigned char>(text[end]) >= 0x80)) {
                    ++end;
                }
                Name(text.substr(at, end - at));
                at = end;
            } else {
                static const std::map<char, int> kMarks = {
                    {'{', 0x0A}, {'}', 0x0B}, {'[', 0x0E}, {']', 0x0F}, {'.', 0x12}};
                Flush();
                in_brackets_ = c == '[' || (in_brackets_ && c != ']');
                Word(kMarks.at(static_cast<char>(c)));
                ++at;
            }
        }
        Flush();
        return out_;
    }

private:
    void Word(int v) {
        out_ += static_cast<char>(v & 0xFF);
        out_ += static_cast<char>(v >> 8 & 0xFF);
    }
    void Dword(std::uint32_t v) {
        Word(static_cast<int>(v & 0xFFFF));
        Word(static_cast<int>(v >> 16));
    }
    void Record(const std::string& s) {
        Dword(static_cast<std::uint32_t>(s.size()));
        out_ += s;
    }
    void Guid(const std::string& text) {
        unsigned d1 = 0, d2 = 0, d3 = 0, b[8] = {};
        std::sscanf(text.c_str(), "%8x-%4x-%4x-%2x%2x-%2x%2x%2x%2x%2x%2x", &d1, &d2, &d3, &b[0], &b[1], &b[2],
                    &b[3], &b[4], &b[5], &b[6], &b[7]);
        Word(5);
        Dword(d1);
        Word(static_cast<int>(d2));
        Word(static_cast<int>(d3));
        for (unsigned byte : b) {
            out_ += static_cast<char>(byte);
        }
    }
    void Name(const std::string& name) {
        static const std::map<std::string, int> kWords = {
            {"template", 0x1F}, {"WORD", 0x28},  {"DWORD", 0x29},   {"FLOAT", 0x2A},   {"DOUBLE", 0x2B},
            {"CHAR", 0x2C},     {"UCHAR", 0x2D}, {"SWORD", 0x2E},   {"SDWORD", 0x2F},  {"VOID", 0x30},
            {"STRING", 0x31},   {"LPSTR", 0x31}, {"UNICODE", 0x32}, {"CSTRING", 0x33}, {"array", 0x34}};
        Flush();
        if (const auto it = kWords.find(name); it != kWords.end()) {
            Word(it->second);
        } else {
            Word(1);
            Record(name);
        }
    }
    // Runs of integers and of floats each make one list; a dimension in brackets is a lone integer.
    void Number(const std::string& text) {
        const bool is_float = text.find_first_of(".eEnN") != std::string::npos;  // also nan and inf
        if (in_brackets_) {
            Word(3);
            Dword(static_cast<std::uint32_t>(std::stoul(text)));
            return;
        }
        if (!list_.empty() && list_is_float_ != is_float) {
            Flush();
        }
        list_is_float_ = is_float;
        std::string bytes;
        if (!is_float) {
            const auto v = static_cast<std::uint32_t>(std::stoul(text));
            bytes.append(reinterpret_cast<const char*>(&v), 4);
        } else if (doubles_) {
            const double v = std::strtod(text.c_str(), nullptr);
            bytes.append(reinterpret_cast<const char*>(&v), 8);
        } else {
            const float v = std::strtof(text.c_str(), nullptr);
            bytes.append(reinterpret_cast<const char*>(&v), 4);
        }
        list_.push_back(bytes);
    }
    void Flush() {
        if (list_.empty()) {
            return;
        }
        Word(list_is_float_ ? 7 : 6);
        Dword(static_cast<std::uint32_t>(list_.size()));
        for (const std::string& bytes : list_) {
            out_ += bytes;
        }
        list_.clear();
    }

    bool doubles_;
    bool wide_separators_;
    std::string out_;
    std::vector<std::string> list_;
    bool list_is_float_ = false;
    bool in_brackets_ = false;
};

inline std::string Binary(const std::string& text, bool doubles, bool wide_separators = false) {
    return BinaryWriter(doubles, wide_separators).Convert(text);
}

// The compressed form of a text or binary file: the inflated size of the whole file, then blocks of at
// most 32 KiB of the body, each a raw deflate stream of its own that may refer to the block before it.
inline std::string Compressed(const std::string& file) {
    const std::size_t block = 32768;
    std::string out = file.substr(0, 16);
    std::memcpy(&out[8], file.compare(8, 3, "txt") == 0 ? "tzip" : "bzip", 4);
    const auto whole = static_cast<std::uint32_t>(file.size());
    out.append(reinterpret_cast<const char*>(&whole), 4);
    for (std::size_t at = 16; at < file.size(); at += block) {
        const std::size_t size = std::min(block, file.size() - at);
        z_stream z{};
        deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
        const std::size_t history = std::min(block, at - 16);
        if (history > 0) {
            deflateSetDictionary(&z, reinterpret_cast<const Bytef*>(file.data() + at - history),
                                 static_cast<uInt>(history));
        }
        std::vector<unsigned char> packed(deflateBound(&z, static_cast<uLong>(size)));
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(file.data() + at));
        z.avail_in = static_cast<uInt>(size);
        z.next_out = packed.data();
        z.avail_out = static_cast<uInt>(packed.size());
        deflate(&z, Z_FINISH);
        const std::size_t used = packed.size() - z.avail_out;
        deflateEnd(&z);
        const std::uint16_t sizes[2] = {static_cast<std::uint16_t>(size),
                                        static_cast<std::uint16_t>(used + 2)};
        out.append(reinterpret_cast<const char*>(sizes), 4);
        out += "CK";
        out.append(reinterpret_cast<const char*>(packed.data()), used);
    }
    return out;
}

}  // namespace xwriter
