/*
 * Builds a troff manual page from the help text. Parse sorts the text into a flat list of commands
 * and options, folding wrapped lines into the entry above, and ManPageFromUsage then walks that
 * list once per section, so entries appear in the order of the help text. Term sets the fonts of
 * the left-hand side, and Escape protects the words that go into the page.
 */
#include "app/man_page.h"

#include <sstream>
#include <string_view>
#include <vector>

namespace barricade {
namespace {

struct Entry {
    bool option = false;
    std::string term;  // the command or the option with its argument
    std::string text;  // what it does
};

// Tabs are kept, and a carriage return is dropped only at the end, where std::getline leaves it on
// CRLF text. The result points into the caller's buffer.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Text as troff reads it: a hyphen that is a minus in a command line, a
// backslash taken literally, and never a control line.
std::string Escape(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    // Only the start of the string is guarded, so the text must be a single line. The \& has no
    // width: ".cfg" becomes "\&.cfg" and prints the same.
    if (!out.empty() && (out.front() == '.' || out.front() == '\'')) out.insert(0, "\\&");
    return out;
}

void Append(std::string& to, std::string_view more) {
    if (more.empty()) return;
    if (!to.empty()) to += ' ';
    to += more;
}

// Splits "term  what it does" at its first run of two spaces.
void Split(std::string_view line, Entry& e) {
    // The line must be trimmed already, or its indentation would be taken for the gap. Without a
    // gap the whole line becomes the term and the text stays empty.
    const size_t gap = line.find("  ");
    e.term = std::string(Trim(line.substr(0, gap)));
    if (gap != std::string_view::npos) e.text = std::string(Trim(line.substr(gap)));
}

// Options and subcommands in bold, placeholders (DIR, FILE, [options]) in italics.
std::string Term(std::string_view term) {
    std::string out;
    // Counts open square brackets, because a lowercase word is literal outside them and a
    // placeholder inside: in "save export FILE [options]" the first two words are bold, the last
    // two italic.
    int depth = 0;
    size_t i = 0;
    while (i < term.size()) {
        const char c = term[i];
        if (c == ' ' || c == '[' || c == ']' || c == '|') {
            depth += c == '[' ? 1 : c == ']' ? -1 : 0;
            out += c;
            ++i;
            continue;
        }
        // The character at i is no separator, so the word has at least one character and word[0]
        // is valid.
        size_t end = term.find_first_of(" []|", i);
        if (end == std::string_view::npos) end = term.size();
        const std::string_view word = term.substr(i, end - i);
        const bool placeholder = (word[0] >= 'A' && word[0] <= 'Z') || (depth > 0 && word[0] >= 'a' && word[0] <= 'z');
        const bool literal = word[0] == '-' || (word[0] >= 'a' && word[0] <= 'z');
        if (placeholder)
            out += "\\fI" + Escape(word) + "\\fR";
        else if (literal)
            out += "\\fB" + Escape(word) + "\\fR";
        else
            out += Escape(word);
        i = end;
    }
    return out;
}

std::vector<Entry> Parse(const std::string& usage) {
    std::vector<Entry> entries;
    bool inOptions = false;
    std::istringstream in(usage);
    std::string raw;
    while (std::getline(in, raw)) {
        // A view into raw, valid only until the next getline; entries therefore store copies.
        std::string_view line = Trim(raw);
        if (line.empty()) continue;
        if (line == "options:") {
            inOptions = true;
            continue;
        }
        if (line.rfind("usage:", 0) == 0) line = Trim(line.substr(6));
        if (line.rfind("barricade", 0) == 0) {
            // Commands may follow the option list, as the simulate lines do, so a command line
            // closes it.
            inOptions = false;
            Split(line, entries.emplace_back());
        } else if (inOptions && raw.rfind("  -", 0) == 0) {
            Entry& e = entries.emplace_back();
            e.option = true;
            Split(line, e);
        } else if (!entries.empty()) {
            Entry& last = entries.back();
            // A bracketed line extends the command only until its explanation has begun; after
            // that it is ordinary text.
            if (!last.option && line.front() == '[' && last.text.empty())
                Append(last.term, line);
            else
                Append(last.text, line);
        }
    }
    return entries;
}

}  // namespace

std::string ManPageFromUsage(const std::string& usage, const std::string& version) {
    const std::vector<Entry> entries = Parse(usage);
    std::string m;
    m += ".TH BARRICADE 6 \"\" \"Last Barricade " + Escape(version) + "\" \"Games\"\n";
    m += ".nh\n.SH NAME\nbarricade \\- a 2D zombie defence shooter\n";
    m += ".SH SYNOPSIS\n";
    bool first = true;
    for (const Entry& e : entries) {
        if (e.option) continue;
        // Filled text would run the commands together on one line without a break between them.
        if (!first) m += ".br\n";
        first = false;
        m += Term(e.term) + "\n";
    }
    m += ".SH DESCRIPTION\n"
         "Last Barricade is a single-player 2D zombie defence shooter. A soldier holds a defence line on the left\n"
         "of the battlefield while waves of zombies come in from the right; between battles the player picks\n"
         "levels, buys and upgrades guns, defences and supports.\n"
         ".SH COMMANDS\n";
    // A command with nothing of its own to say shares the next one's explanation,
    // its line set right above that one's.
    bool joined = false;
    for (const Entry& e : entries) {
        if (e.option) continue;
        m += ".TP\n" + Term(e.term) + "\n";
        if (e.text.empty()) {
            // "simulate --level" has no text, so .PD 0 removes the gap before "simulate
            // --campaign", and .PD restores it there. The joined flag keeps a longer run from
            // repeating the request.
            if (!joined) m += ".PD 0\n";
            joined = true;
            continue;
        }
        if (joined) m += ".PD\n";
        joined = false;
        m += Escape(e.text) + "\n";
    }
    // Restores the spacing when the last command had no text, or the options would be closed up
    // too.
    if (joined) m += ".PD\n";
    m += ".SH OPTIONS\n";
    for (const Entry& e : entries)
        if (e.option) m += ".TP\n" + Term(e.term) + "\n" + Escape(e.text) + "\n";
    // This part is raw troff, so its hyphens and font changes are escaped by hand.
    m += ".SH FILES\n"
         ".TP\n"
         ".I ~/.local/share/barricade\n"
         "The save file, the settings (barricade.cfg), the log and screenshots; " +
         Escape("$XDG_DATA_HOME/barricade when XDG_DATA_HOME is set.") +
         "\n"
         ".SH ENVIRONMENT\n"
         ".TP\n"
         ".B BARRICADE_DATA_DIR\n"
         "The data directory, as \\fB\\-\\-data\\-dir\\fR gives it.\n"
         ".TP\n"
         ".B BARRICADE_ASSETS\n"
         "The folder of the game's shipped assets, in place of the installed ones.\n";
    return m;
}

}  // namespace barricade
