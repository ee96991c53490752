#pragma once
// A manual page in roff (man(7)): the command line's options come from the parser that reads
// them, so the page says what the program takes.
#include <CLI/CLI.hpp>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

class ManualPage {
public:
    // A tagged paragraph: "--fps N" and what it does.
    struct Entry {
        std::string term;
        std::string text;
    };
    struct Section {
        std::string title;
        std::string text;  // before the entries; a blank line starts a new paragraph
        std::vector<Entry> entries;
        // Upper-case words of a term are placeholders (set in italics); for keys every word is literal.
        bool termsHavePlaceholders = true;
        std::string after;  // after the entries
    };
    struct Heading {
        std::string name;
        int section = 1;
        std::string date;     // YYYY-MM-DD
        std::string source;   // the program and its version
        std::string manual;   // the manual's title, for section 6 "Games"
        std::string summary;  // the NAME line after the dash
        std::string synopsis;
    };

    explicit ManualPage(Heading heading) : heading_(std::move(heading)) {}
    // A new section at the end, to be filled in.
    Section& Add(std::string title, std::string text = "");
    std::string Render() const;

    // The visible options of `app` (hidden ones, in the group "", stay out), in the order defined.
    static std::vector<Entry> OptionsOf(const CLI::App& app);
    // Text as roff reads it literally: backslashes and minus signs escaped, no line taken for a
    // request, anything past ASCII as a named code point.
    static std::string Escape(std::string_view text);

private:
    static std::string Term(std::string_view term, bool placeholders);
    static std::string Paragraphs(std::string_view text);

    Heading heading_;
    std::deque<Section> sections_;  // a deque: a section Add gave out stays where it is
};
