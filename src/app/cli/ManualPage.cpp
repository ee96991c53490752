#include "app/cli/ManualPage.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>

namespace {

// The code point starting at text[i] and its length in bytes; an invalid byte stands for itself.
std::pair<unsigned, std::size_t> CodePoint(std::string_view text, std::size_t i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    if (length == 1 || i + length > text.size()) return {byte, 1};
    unsigned code = byte & (0x3F >> (length - 1));
    for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    return {code, length};
}

bool IsPlaceholder(std::string_view word) {
    // FILE, N, FILE.svg, ARGS...: upper-case letters first, then perhaps an extension or dots.
    std::size_t i = 0;
    while (i < word.size() && (std::isupper(static_cast<unsigned char>(word[i])) || word[i] == '_')) ++i;
    if (i == 0) return false;
    const std::string_view rest = word.substr(i);
    return rest.empty() || rest == "..." || (rest.front() == '.' && rest != ".");
}

}  // namespace

std::string ManualPage::Escape(std::string_view text) {
    std::string out;
    bool lineStart = true;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (lineStart && (c == '.' || c == '\'')) out += "\\&";
        lineStart = c == '\n';
        if (static_cast<unsigned char>(c) < 0x80) {
            if (c == '\\')
                out += "\\e";
            else if (c == '-')
                out += "\\-";
            else
                out += c;
            ++i;
            continue;
        }
        const auto [code, length] = CodePoint(text, i);
        char named[16];
        std::snprintf(named, sizeof named, "\\[u%04X]", code);
        out += named;
        i += length;
    }
    return out;
}

std::string ManualPage::Term(std::string_view term, bool placeholders) {
    std::string out;
    std::size_t start = 0;
    while (start <= term.size()) {
        const std::size_t space = term.find(' ', start);
        const std::string_view word = term.substr(start, space == std::string_view::npos ? space : space - start);
        if (!out.empty()) out += ' ';
        // Brackets around a word, the dots or comma after it and a sign before it are roman:
        // "[OPTION]...", "+SECONDS", "--help, -h".
        std::string_view core = word;
        const std::size_t lead = std::min(core.find_first_not_of("[+"), core.size());
        out += Escape(core.substr(0, lead));
        core.remove_prefix(lead);
        std::size_t close = core.find(']');
        if (close == std::string_view::npos && core.ends_with(',')) close = core.size() - 1;
        const std::string_view tail = close == std::string_view::npos ? std::string_view() : core.substr(close);
        core = core.substr(0, close);
        out += (placeholders && IsPlaceholder(core) ? "\\fI" : "\\fB") + Escape(core) + "\\fR" + Escape(tail);
        if (space == std::string_view::npos) break;
        start = space + 1;
    }
    return out;
}

std::string ManualPage::Paragraphs(std::string_view text) {
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\n\n", start);
        if (end == std::string_view::npos) end = text.size();
        if (!out.empty()) out += ".PP\n";
        // A long path or pointer may break after a slash: a word longer than the line cannot be set.
        for (const char c : Escape(text.substr(start, end - start))) {
            out += c;
            if (c == '/') out += "\\:";
        }
        out += "\n";
        start = end + 2;
    }
    return out;
}

ManualPage::Section& ManualPage::Add(std::string title, std::string text) {
    Section& section = sections_.emplace_back();
    section.title = std::move(title);
    section.text = std::move(text);
    return section;
}

std::string ManualPage::Render() const {
    std::ostringstream page;
    std::string title = heading_.name;
    for (char& c : title) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    page << ".TH " << Escape(title) << ' ' << heading_.section << " \"" << heading_.date << "\" \""
         << Escape(heading_.source) << "\" \"" << Escape(heading_.manual) << "\"\n";
    // Ragged right, no hyphens: option names and paths stay whole, and a line that holds one long
    // word needs no stretching.
    page << ".ad l\n.nh\n";
    page << ".SH NAME\n" << Escape(heading_.name) << " \\- " << Escape(heading_.summary) << "\n";
    page << ".SH SYNOPSIS\n" << Term(heading_.synopsis, true) << "\n";
    for (const Section& section : sections_) {
        page << ".SH " << Escape(section.title) << "\n" << Paragraphs(section.text);
        for (const Entry& entry : section.entries)
            page << ".TP\n" << Term(entry.term, section.termsHavePlaceholders) << "\n" << Paragraphs(entry.text);
        if (!section.after.empty()) page << ".PP\n" << Paragraphs(section.after);
    }
    return page.str();
}

std::vector<ManualPage::Entry> ManualPage::OptionsOf(const CLI::App& app) {
    std::vector<Entry> entries;
    for (const CLI::Option* option : app.get_options()) {
        if (option->get_group().empty()) continue;
        std::string term;
        for (const std::string& name : option->get_lnames()) term += (term.empty() ? "--" : ", --") + name;
        for (const std::string& name : option->get_snames()) term += (term.empty() ? "-" : ", -") + name;
        // A flag takes no value; an option shows the word for its value (CLI11's own names such
        // as TEXT or INT for options that were given none).
        // CLI11 adds what its checks take after a colon: "N:INT in [1 - 1000]", "FILE:FILE".
        const std::string typeName = option->get_type_name();
        const std::size_t colon = typeName.find(':');
        const std::string word = typeName.substr(0, colon);
        if (option->get_expected_min() > 0 && !word.empty()) term += " " + word;
        std::string text = option->get_description();
        if (colon != std::string::npos) {
            // A check that describes itself by the word ("FILE") adds nothing; one that starts with
            // it ("N in 10 to 1000") reads on its own.
            const std::string checks = typeName.substr(colon + 1);
            if (checks.rfind(word + " ", 0) == 0)
                text += " (" + checks + ")";
            else if (checks != word)
                text += " (" + word + ": " + checks + ")";
        }
        if (!option->get_default_str().empty()) text += " (default: " + option->get_default_str() + ")";
        entries.push_back({term, text});
    }
    return entries;
}
