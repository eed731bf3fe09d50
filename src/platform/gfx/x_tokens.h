#pragma once
// The tokens of a .x model's body in its text or binary form: separators and the punctuation of template
// declarations dropped, integer and float lists given one number at a time, GUIDs as lower-case text. A
// fault gives a Bad token with the reason in `error`; every read is bounded by the data.
#include <cstddef>
#include <cstdint>
#include <string>

namespace gfx::xfile {

struct Token {
    enum Kind { End, Name, String, Number, Guid, Open, Close, Bad };
    Kind kind = End;
    std::string text;     // Name, String, Guid
    double number = 0.0;  // Number, as stored: it may be out of a float's range, or not a number
    bool integer = false;
};

class Tokens {
public:
    Tokens(const unsigned char* data, std::size_t size, bool binary, bool doubles)
        : at_(data), end_(data + size), binary_(binary), doubles_(doubles) {}

    Token Next();
    // One token may be given back, to be read again by the next Next.
    void PutBack(Token t);
    // Bytes left: no count can ask for more elements than this.
    std::size_t Left() const;

    std::string error;

private:
    Token Fail(const char* why);
    Token NextText();
    Token TextNumber();
    Token TextName();
    Token TextGuid();
    Token NextBinary();
    Token ListNumber();
    bool Read(void* out, std::size_t n);
    bool ReadU16(unsigned& v);
    bool ReadU32(std::uint32_t& v);

    const unsigned char* at_;
    const unsigned char* end_;
    bool binary_;
    bool doubles_;
    std::size_t list_left_ = 0;
    bool list_is_float_ = false;
    Token back_;
    bool pushed_ = false;
};

}  // namespace gfx::xfile
