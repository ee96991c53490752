#include "engine/ui/RichText.h"

#include <charconv>

namespace engine::ui {
namespace {

struct Style {
    std::optional<Color> color;
    float size = 0;
    float scale = 1;
    bool bold = false;
    bool operator==(const Style&) const = default;
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<int> SmallNumber(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0 || value > 10000) return std::nullopt;
    return value;
}

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Strips surrounding quotes from a tag value ("#FF0000" and '#FF0000' are both seen in texts).
std::string_view Unquoted(std::string_view s) {
    s = Trimmed(s);
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        s = s.substr(1, s.size() - 2);
    return s;
}

class Parser {
public:
    Parser(std::string_view text, std::vector<RichTextSpan>& out) : text_(text), out_(out) { out_.clear(); }

    void Run() {
        std::size_t i = 0;
        while (i < text_.size()) {
            if (text_[i] == '<') {
                const std::size_t close = text_.find('>', i + 1);
                // A '<' with no '>' before the next '<' is a plain character.
                const std::size_t nextOpen = text_.find('<', i + 1);
                if (close != std::string_view::npos && (nextOpen == std::string_view::npos || close < nextOpen) &&
                    Tag(text_.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            }
            Append(text_[i]);
            ++i;
        }
    }

private:
    // Applies a tag; false when it is not one, so that its characters are shown.
    bool Tag(std::string_view tag) {
        if (tag.empty()) return false;
        if (tag == "b") {
            Style s = Current();
            s.bold = true;
            return Push(s, 'b');
        }
        if (tag == "/b") return Pop('b');
        if (tag == "/color") return Pop('c');
        if (tag == "/size") return Pop('s');
        if (tag.substr(0, 6) == "color=") {
            const auto color = RichText::ParseColor(Unquoted(tag.substr(6)));
            if (!color) return false;
            Style s = Current();
            s.color = color;
            return Push(s, 'c');
        }
        if (tag.substr(0, 5) == "size=") {
            std::string_view value = Unquoted(tag.substr(5));
            const bool percent = !value.empty() && value.back() == '%';
            if (percent) value.remove_suffix(1);
            const auto number = SmallNumber(value);
            if (!number || *number == 0) return false;
            Style s = Current();
            if (percent) {
                s.scale = static_cast<float>(*number) / 100.0f;
            } else {
                s.size = static_cast<float>(*number);
                s.scale = 1;
            }
            return Push(s, 's');
        }
        if (tag.substr(0, 6) == "sprite") {
            std::string_view rest = tag.substr(6);
            if (rest.substr(0, 1) == "=") {
                rest.remove_prefix(1);
            } else {
                rest = Trimmed(rest);
                if (rest.substr(0, 6) != "index=") return false;
                rest.remove_prefix(6);
            }
            const auto index = SmallNumber(Unquoted(rest));
            if (!index) return false;
            RichTextSpan sprite;
            sprite.color = Current().color;
            sprite.size = Current().size;
            sprite.scale = Current().scale;
            sprite.spriteIndex = *index;
            out_.push_back(std::move(sprite));
            return true;
        }
        return false;
    }

    const Style& Current() const { return stack_.empty() ? base_ : stack_.back().style; }

    bool Push(const Style& style, char kind) {
        stack_.push_back({style, kind});
        return true;
    }

    // Closes the innermost open tag of this kind; a closing tag with no such tag open is text.
    bool Pop(char kind) {
        for (std::size_t i = stack_.size(); i-- > 0;)
            if (stack_[i].kind == kind) {
                stack_.erase(stack_.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        return false;
    }

    void Append(char c) {
        const Style& s = Current();
        if (out_.empty() || out_.back().spriteIndex >= 0 || out_.back().color != s.color ||
            out_.back().size != s.size || out_.back().scale != s.scale || out_.back().bold != s.bold) {
            RichTextSpan span;
            span.color = s.color;
            span.size = s.size;
            span.scale = s.scale;
            span.bold = s.bold;
            out_.push_back(std::move(span));
        }
        out_.back().text += c;
    }

    struct Open {
        Style style;
        char kind;
    };
    std::string_view text_;
    std::vector<RichTextSpan>& out_;
    std::vector<Open> stack_;
    Style base_;
};

}  // namespace

std::vector<RichTextSpan> RichText::Parse(std::string_view text) {
    std::vector<RichTextSpan> spans;
    Parse(text, spans);
    return spans;
}

void RichText::Parse(std::string_view text, std::vector<RichTextSpan>& out) { Parser(text, out).Run(); }

std::string RichText::Plain(std::string_view text) {
    std::string plain;
    for (const RichTextSpan& span : Parse(text)) plain += span.text;
    return plain;
}

std::optional<Color> RichText::ParseColor(std::string_view value) {
    struct Named {
        std::string_view name;
        Color color;
    };
    static constexpr Named kNames[] = {{"white", {1, 1, 1, 1}},      {"black", {0, 0, 0, 1}},
                                       {"red", {1, 0, 0, 1}},        {"green", {0, 0.5f, 0, 1}},
                                       {"blue", {0, 0, 1, 1}},       {"yellow", {1, 0.92f, 0.016f, 1}},
                                       {"orange", {1, 0.65f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}};
    for (const Named& n : kNames)
        if (value == n.name) return n.color;
    if (value.empty() || value.front() != '#') return std::nullopt;
    value.remove_prefix(1);
    int digits[8];
    if (value.size() != 3 && value.size() != 6 && value.size() != 8) return std::nullopt;
    for (std::size_t i = 0; i < value.size(); ++i)
        if ((digits[i] = HexDigit(value[i])) < 0) return std::nullopt;
    const auto channel = [&](std::size_t i) {
        if (value.size() == 3) return static_cast<float>(digits[i] * 17) / 255.0f;
        return static_cast<float>(digits[2 * i] * 16 + digits[2 * i + 1]) / 255.0f;
    };
    return Color{channel(0), channel(1), channel(2), value.size() == 8 ? channel(3) : 1.0f};
}

}  // namespace engine::ui
