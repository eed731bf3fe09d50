#include "platform/gfx/x_tokens.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

namespace gfx::xfile {

namespace {

// The binary form's token codes.
enum BinaryCode : unsigned {
    kName = 1,
    kString = 2,
    kInteger = 3,
    kGuid = 5,
    kIntegerList = 6,
    kFloatList = 7,
    kOpenBrace = 0x0A,
    kCloseBrace = 0x0B,
    kFirstPunctuation = 0x0C,  // parentheses, brackets, angles, dot, comma, semicolon
    kComma = 0x13,
    kSemicolon = 0x14,
    kLastPunctuation = 0x14,
    kTemplate = 0x1F,
    kFirstTypeWord = 0x28,  // WORD, DWORD, FLOAT ... ARRAY in template declarations
    kLastTypeWord = 0x34,
};

constexpr std::size_t kGuidBytes = 16;
// A GUID's text is 36 characters; a little room for spaces, and no scan through a whole file for its end.
constexpr std::size_t kLongestTextGuid = 64;

// Plain ASCII tests: no locale, and no library call for each byte after a number.
bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}
bool IsNameStart(unsigned char c) {
    return ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') || c == '_' || c >= 0x80;
}
bool IsNameChar(unsigned char c) {
    return IsNameStart(c) || IsDigit(c) || c == '-' || c == '.';
}
bool IsSpace(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::uint32_t LittleEndian(const unsigned char* b, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        v = v << 8 | b[i];
    }
    return v;
}

}  // namespace

Token Tokens::Next() {
    if (pushed_) {
        pushed_ = false;
        return std::move(back_);
    }
    return binary_ ? NextBinary() : NextText();
}

void Tokens::PutBack(Token t) {
    back_ = std::move(t);
    pushed_ = true;
}

std::size_t Tokens::Left() const {
    return static_cast<std::size_t>(end_ - at_) + list_left_ * (list_is_float_ && doubles_ ? 8 : 4);
}

Token Tokens::Fail(const char* why) {
    error = why;
    at_ = end_;
    list_left_ = 0;
    Token t;
    t.kind = Token::Bad;
    return t;
}

Token Tokens::NextText() {
    for (;;) {
        while (at_ < end_ && (IsSpace(*at_) || *at_ == ';' || *at_ == ',')) {
            ++at_;
        }
        if (at_ == end_) {
            return Token{};
        }
        const unsigned char c = *at_;
        if (c == '#' || (c == '/' && end_ - at_ > 1 && at_[1] == '/')) {
            while (at_ < end_ && *at_ != '\n') {
                ++at_;
            }
            continue;
        }
        // Array bounds and the open member list `[...]` of template declarations.
        if (c == '[' || c == ']' || (c == '.' && !(end_ - at_ > 1 && IsDigit(at_[1])))) {
            ++at_;
            continue;
        }
        if (c == '<') {
            return TextGuid();
        }
        Token t;
        if (c == '{' || c == '}') {
            ++at_;
            t.kind = c == '{' ? Token::Open : Token::Close;
            return t;
        }
        if (c == '"') {
            const void* close = std::memchr(at_ + 1, '"', static_cast<std::size_t>(end_ - at_ - 1));
            if (close == nullptr) {
                return Fail("a string without its closing quote");
            }
            const auto* stop = static_cast<const unsigned char*>(close);
            t.kind = Token::String;
            t.text.assign(reinterpret_cast<const char*>(at_ + 1), static_cast<std::size_t>(stop - at_ - 1));
            at_ = stop + 1;
            return t;
        }
        if (IsDigit(c) || c == '-' || c == '+' || c == '.') {
            return TextNumber();
        }
        if (IsNameStart(c)) {
            return TextName();
        }
        return Fail("a byte that has no place in a text model");
    }
}

// Every form a float is written in (`1e-005`, `-.5`, `+3.`). A number must part from what follows it, so
// that `1.#QNB` and the like are refused rather than read as 1 and a comment; digits that run into letters
// are a name (`01___Default`, as exporters write the names of such materials).
Token Tokens::TextNumber() {
    const unsigned char* begin = *at_ == '+' ? at_ + 1 : at_;
    if (begin == end_ || !(IsDigit(*begin) || *begin == '.' || (*begin == '-' && begin == at_))) {
        return Fail("a number that does not read");
    }
    double value = 0.0;
    const auto [ptr, ec] =
        std::from_chars(reinterpret_cast<const char*>(begin), reinterpret_cast<const char*>(end_), value);
    const auto* stop = reinterpret_cast<const unsigned char*>(ptr);
    if (ec == std::errc() && stop < end_ && IsNameStart(*stop) && IsDigit(*at_)) {
        return TextName();
    }
    if (ec != std::errc() || (stop < end_ && (*stop == '#' || IsNameStart(*stop)))) {
        return Fail("a number that does not read");
    }
    Token t;
    t.kind = Token::Number;
    t.number = value;
    t.integer = std::isfinite(value) && std::find_if(begin, stop, [](unsigned char ch) {
                                            return ch == '.' || ch == 'e' || ch == 'E';
                                        }) == stop;
    at_ = stop;
    return t;
}

Token Tokens::TextName() {
    const unsigned char* begin = at_;
    while (at_ < end_ && IsNameChar(*at_)) {
        ++at_;
    }
    Token t;
    t.kind = Token::Name;
    t.text.assign(reinterpret_cast<const char*>(begin), static_cast<std::size_t>(at_ - begin));
    return t;
}

Token Tokens::TextGuid() {
    const std::size_t most = std::min(static_cast<std::size_t>(end_ - at_), kLongestTextGuid);
    const void* close = std::memchr(at_, '>', most);
    if (close == nullptr) {
        return Fail("a GUID without its end");
    }
    Token t;
    t.kind = Token::Guid;
    for (const unsigned char* p = at_ + 1; p < close; ++p) {
        if (!IsSpace(*p)) {
            t.text += static_cast<char>(std::tolower(*p));
        }
    }
    at_ = static_cast<const unsigned char*>(close) + 1;
    return t;
}

bool Tokens::Read(void* out, std::size_t n) {
    if (static_cast<std::size_t>(end_ - at_) < n) {
        return false;
    }
    std::memcpy(out, at_, n);
    at_ += n;
    return true;
}

bool Tokens::ReadU16(unsigned& v) {
    unsigned char b[2];
    if (!Read(b, 2)) {
        return false;
    }
    v = LittleEndian(b, 2);
    return true;
}

bool Tokens::ReadU32(std::uint32_t& v) {
    unsigned char b[4];
    if (!Read(b, 4)) {
        return false;
    }
    v = LittleEndian(b, 4);
    return true;
}

Token Tokens::ListNumber() {
    Token t;
    t.kind = Token::Number;
    --list_left_;
    if (!list_is_float_) {
        std::uint32_t v = 0;
        ReadU32(v);
        t.number = v;
        t.integer = true;
    } else if (doubles_) {
        std::uint32_t lo = 0;
        std::uint32_t hi = 0;
        ReadU32(lo);
        ReadU32(hi);
        const std::uint64_t bits = static_cast<std::uint64_t>(hi) << 32 | lo;
        std::memcpy(&t.number, &bits, 8);
    } else {
        std::uint32_t bits = 0;
        ReadU32(bits);
        float f = 0.0f;
        std::memcpy(&f, &bits, 4);
        t.number = f;
    }
    return t;
}

Token Tokens::NextBinary() {
    if (list_left_ > 0) {
        return ListNumber();
    }
    for (;;) {
        if (at_ == end_) {
            return Token{};
        }
        unsigned code = 0;
        if (!ReadU16(code)) {
            return Fail("a binary token cut short");
        }
        Token t;
        std::uint32_t n = 0;
        switch (code) {
            case kName:
            case kString:
                if (!ReadU32(n) || n > static_cast<std::size_t>(end_ - at_)) {
                    return Fail("a binary name or string cut short");
                }
                t.kind = code == kName ? Token::Name : Token::String;
                t.text.assign(reinterpret_cast<const char*>(at_), n);
                at_ += n;
                // A string ends in a separator token; some writers store it as a double word.
                if (code == kString && end_ - at_ >= 4 && (at_[0] == kComma || at_[0] == kSemicolon) &&
                    at_[1] == 0 && at_[2] == 0 && at_[3] == 0) {
                    at_ += 4;
                }
                return t;
            case kInteger:
                if (!ReadU32(n)) {
                    return Fail("a binary integer cut short");
                }
                t.kind = Token::Number;
                t.number = n;
                t.integer = true;
                return t;
            case kGuid: {
                unsigned char b[kGuidBytes];
                if (!Read(b, sizeof b)) {
                    return Fail("a binary GUID cut short");
                }
                char text[40];
                std::snprintf(text, sizeof text, "%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                              static_cast<unsigned>(LittleEndian(b, 4)),
                              static_cast<unsigned>(LittleEndian(b + 4, 2)),
                              static_cast<unsigned>(LittleEndian(b + 6, 2)), b[8], b[9], b[10], b[11], b[12],
                              b[13], b[14], b[15]);
                t.kind = Token::Guid;
                t.text = text;
                return t;
            }
            case kIntegerList:
            case kFloatList:
                if (!ReadU32(n)) {
                    return Fail("a binary list cut short");
                }
                list_is_float_ = code == kFloatList;
                if (n > static_cast<std::size_t>(end_ - at_) / (list_is_float_ && doubles_ ? 8 : 4)) {
                    return Fail("a binary list longer than the file");
                }
                list_left_ = n;
                if (n == 0) {
                    continue;
                }
                return ListNumber();
            case kOpenBrace:
            case kCloseBrace:
                t.kind = code == kOpenBrace ? Token::Open : Token::Close;
                return t;
            case kTemplate:
                t.kind = Token::Name;
                t.text = "template";
                return t;
            default:
                if ((code >= kFirstPunctuation && code <= kLastPunctuation) ||
                    (code >= kFirstTypeWord && code <= kLastTypeWord)) {
                    continue;
                }
                return Fail("an unknown binary token");
        }
    }
}

}  // namespace gfx::xfile
