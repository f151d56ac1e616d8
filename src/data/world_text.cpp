#include "data/world_text.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "data/database.h"
#include "data/file_io.h"
#include "data/level.h"
#include "data/level_refs.h"
#include "data/world_fields.h"
#include "events/event.h"

namespace fs = std::filesystem;

void WorldError(WorldLog& log, const std::string& file, int line, const std::string& text) {
    log.problems.push_back({file, line, text, false});
    ++log.errors;
}

// Warnings have a counter of their own, so a world that has only warnings is still written out.
void WorldWarning(WorldLog& log, const std::string& file, int line, const std::string& text) {
    log.problems.push_back({file, line, text, true});
    ++log.warnings;
}

std::string WorldLogText(const WorldLog& log) {
    std::string out;
    for (const WorldProblem& p : log.problems) {
        out += p.file;
        if (p.line > 0) out += ":" + std::to_string(p.line);
        out += p.warning ? ": warning: " : ": error: ";
        out += p.text + "\n";
    }
    return out;
}

namespace {

// ---------------------------------------------------------------- strings

std::string Quote(const std::string& s) {
    // Bytes outside 32..126 become \xHH, so the text stays plain ASCII whatever the record holds.
    // Byte 233 gives 233 >> 4 = 14 and 233 & 15 = 9, written \xe9. The loop reads unsigned chars
    // because a negative char would index outside the digit table.
    static const char* hex = "0123456789abcdef";
    std::string q = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            q += '\\';
            q += static_cast<char>(c);
        } else if (c >= 32 && c < 127) {
            q += static_cast<char>(c);
        } else {
            q += "\\x";
            q += hex[c >> 4];
            q += hex[c & 15];
        }
    }
    return q + "\"";
}

// Takes both cases, though Quote writes lower case only. The -1 for other characters is what lets
// Unquote turn down a malformed \x escape before it computes a byte.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// raw is a whole quoted token: "..." with \" \\ \xHH escapes.
bool Unquote(const std::string& raw, std::string& out, std::string& err) {
    // The reverse of Quote. The token must begin and end with a quote, so a quoted text with
    // something stuck to its end, such as "abc"d, is refused here although IsQuoted accepts it.
    out.clear();
    if (raw.size() < 2 || raw.front() != '"' || raw.back() != '"') {
        err = "expected a quoted text, found " + raw;
        return false;
    }
    for (size_t i = 1; i + 1 < raw.size(); ++i) {
        char c = raw[i];
        if (c == '\0') {
            // A text ends at its first zero byte once stored: refuse it rather than cut it.
            err = "a text holds a zero byte, which would end it";
            return false;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        // The last character of raw is the closing quote, so a backslash just before it has
        // nothing to escape. In a token of 4 characters a backslash at index 2 gives 2 + 2 >= 4
        // and ends here.
        if (i + 2 >= raw.size()) {
            err = "a text ends with a lone backslash";
            return false;
        }
        char e = raw[++i];
        if (e == '"' || e == '\\') {
            out += e;
        } else if (e == 'x' && i + 2 < raw.size() && HexDigit(raw[i + 1]) >= 0 &&
                   HexDigit(raw[i + 2]) >= 0) {
            // Both digits were checked above, so the sum lies in 0..255: \x41 gives 4 * 16 + 1 =
            // 65, the letter A. A zero byte is turned down for the same reason as a raw one.
            const char b = static_cast<char>(HexDigit(raw[i + 1]) * 16 + HexDigit(raw[i + 2]));
            if (b == '\0') {
                err = "a text holds a zero byte (\\x00), which would end it";
                return false;
            }
            out += b;
            i += 2;
        } else {
            err = std::string("unknown escape \\") + e + " in a text (use \\\", \\\\ or \\xHH)";
            return false;
        }
    }
    return true;
}

// Looks at the first character only. It tells which kind of token this is; whether the quoting is
// well formed is left to Unquote.
bool IsQuoted(const std::string& tok) { return !tok.empty() && tok[0] == '"'; }

// Splits a line at blanks; a quoted part (also after "name=") is one piece.
bool Tokenize(const std::string& line, std::vector<std::string>& toks, std::string& err) {
    // Tokens keep their quotes and escapes, so later code can still tell a quoted text from a bare
    // word. The line item 3 name="a b" gives three tokens, the last being name="a b" with the
    // blank inside.
    toks.clear();
    size_t i = 0, n = line.size();
    while (i < n) {
        while (i < n && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= n) break;
        std::string tok;
        while (i < n && line[i] != ' ' && line[i] != '\t') {
            if (line[i] == '"') {
                size_t start = i++;
                while (i < n && line[i] != '"') i += line[i] == '\\' ? 2 : 1;
                // A backslash skips two characters in the scan above, so \" does not close the
                // text. That step can carry i past the end of the line, which is why the test is
                // >= and not ==.
                if (i >= n) {
                    err = "a quoted text is not closed";
                    return false;
                }
                tok += line.substr(start, i - start + 1);
                ++i;
            } else {
                tok += line[i++];
            }
        }
        toks.push_back(tok);
    }
    return true;
}

// Takes an optional minus sign and one to seven digits, nothing else: no plus sign, no blanks.
// Seven digits keep r below 10,000,000, so the sum cannot overflow. v is written only on success,
// so a caller may keep a preset value on failure.
bool ParseInt(const std::string& s, long lo, long hi, int& v) {
    if (s.empty()) return false;
    size_t i = s[0] == '-' ? 1 : 0;
    if (i == s.size() || s.size() - i > 7) return false;
    long r = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        r = r * 10 + (s[i] - '0');
    }
    if (s[0] == '-') r = -r;
    if (r < lo || r > hi) return false;
    v = static_cast<int>(r);
    return true;
}

// Empty pieces are kept: "1,,2" gives three parts and an empty string gives one empty part. The
// result therefore holds at least one entry, and an empty part is then refused as a number by
// ParseInt.
std::vector<std::string> SplitCommas(const std::string& s) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t c = s.find(',', start);
        parts.push_back(s.substr(start, c == std::string::npos ? std::string::npos : c - start));
        if (c == std::string::npos) break;
        start = c + 1;
    }
    return parts;
}

// Changes only A..Z and leaves other bytes alone, so the result does not depend on the locale.
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// ----------------------------------------------------------------- source

struct Src {
    // The name used in messages, not a path that gets opened; the text is already in memory by the
    // time a Src is filled.
    std::string file;
    std::vector<std::string> lines;
    size_t next = 0;    // index of the next line to read
    int lineNo = 0;     // number of the line last read (1-based)
    // Belongs to the caller and is shared by the files of one run. It must be set before the first
    // Err or Warn, since both use it without a test.
    WorldLog* log = nullptr;
    // Errors of this file alone. CompileLevel and CompileTable use it to decide whether to give an
    // image, so an error in another file does not stop this one from being checked.
    int errorsHere = 0;
};

void Err(Src& s, int line, const std::string& text) {
    // Caps the messages of one file: errors 1 to 59 are logged, the 60th is replaced by the
    // closing message, and later ones only raise the log's count. Parsing still runs on to the end
    // of the file, so callers need no special exit.
    ++s.errorsHere;
    if (s.errorsHere == 60) {
        WorldError(*s.log, s.file, line, "too many errors, giving up on this file");
        return;
    }
    if (s.errorsHere > 60) {
        ++s.log->errors;
        return;
    }
    WorldError(*s.log, s.file, line, text);
}
// Reports at the line last read. Code that finds a problem only after reading a whole block must
// save the line number first and use the form that takes a line.
void Err(Src& s, const std::string& text) { Err(s, s.lineNo, text); }
void Warn(Src& s, int line, const std::string& text) { WorldWarning(*s.log, s.file, line, text); }

// Accepts both LF and CR LF line ends. A text that ends in a line break yields one more, empty
// line, which NextStatement skips; an empty text yields a single empty line.
void LoadLines(Src& s, const std::string& text) {
    size_t start = 0;
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        std::string line = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        s.lines.push_back(line);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
}

// Next raw line (grid rows), false at the end of the file.
bool RawLine(Src& s, std::string& line) {
    if (s.next >= s.lines.size()) return false;
    line = s.lines[s.next++];
    s.lineNo = static_cast<int>(s.next);
    return true;
}

// Next line that holds something, tokenized; blank and comment lines skipped.
bool NextStatement(Src& s, std::vector<std::string>& toks) {
    std::string line;
    while (RawLine(s, line)) {
        // A # starts a comment only as the first non-blank character; further along a line it
        // belongs to a token. Since the line is known to hold something, a true result means toks
        // has at least one entry, and callers read toks[0] without a test.
        size_t i = line.find_first_not_of(" \t");
        if (i == std::string::npos || line[i] == '#') continue;
        std::string err;
        // A line that cannot be split is reported and passed over, so reading goes on with the
        // next line and one run can show several errors.
        if (!Tokenize(line, toks, err)) {
            Err(s, err);
            continue;
        }
        return true;
    }
    return false;
}

// --------------------------------------------------------------- records

int16_t Get16(const uint8_t* rec, int off) {
    // memcpy is used because a field may lie at any byte offset of a record, where reading through
    // an int16_t pointer could break alignment and aliasing rules. The bytes are taken in the
    // machine's own order.
    int16_t v;
    memcpy(&v, rec + off, 2);
    return v;
}
void Put16(uint8_t* rec, int off, int v) {
    // The cast keeps the low 16 bits only, so the range has to be checked before the value gets
    // here, as ParseFieldNumber does.
    int16_t w = static_cast<int16_t>(v);
    memcpy(rec + off, &w, 2);
}
int32_t Get32(const uint8_t* rec, int off) {
    int32_t v;
    memcpy(&v, rec + off, 4);
    return v;
}
void Put32(uint8_t* rec, int off, int v) {
    int32_t w = v;
    memcpy(rec + off, &w, 4);
}

// Bytes per number. String fields do not use it; their step is the buffer size.
int Width(const WorldField& f) { return f.kind == WorldFieldKind::Int32 ? 4 : 2; }
// index picks the array element and part the number within it. For a 16-bit field in groups of
// three, element 2 part 1 lies (2 * 3 + 1) * 2 = 14 bytes after the field's start. Neither
// argument is checked here; callers compare index with count first.
int ElementOffset(const WorldField& f, int index, int part) {
    if (f.kind == WorldFieldKind::String) return f.offset + index * f.size;
    return f.offset + (index * f.group + part) * Width(f);
}
int GetNumber(const WorldField& f, const uint8_t* rec, int index, int part) {
    int off = ElementOffset(f, index, part);
    return f.kind == WorldFieldKind::Int32 ? Get32(rec, off) : Get16(rec, off);
}
void PutNumber(const WorldField& f, uint8_t* rec, int index, int part, int v) {
    int off = ElementOffset(f, index, part);
    if (f.kind == WorldFieldKind::Int32)
        Put32(rec, off, v);
    else
        Put16(rec, off, v);
}
std::string GetString(const WorldField& f, const uint8_t* rec, int index) {
    return FixedString(reinterpret_cast<const char*>(rec + ElementOffset(f, index, 0)), f.size);
}
void PutString(const WorldField& f, uint8_t* rec, int index, const std::string& v) {
    SetFixedString(reinterpret_cast<char*>(rec + ElementOffset(f, index, 0)), f.size, v);
}

// Names must match exactly, case included. The pointer leads into the table passed in, so it is
// good for as long as that table is neither changed nor destroyed.
const WorldField* FindField(const WorldFields& fields, const std::string& name) {
    for (const WorldField& f : fields)
        if (f.name == name) return &f;
    return nullptr;
}

std::string RangeText(int lo, int hi) { return std::to_string(lo) + ".." + std::to_string(hi); }

// One number of a field: a value or one of the field's names, inside the
// editor's range (or equal to the value a new record has there).
bool ParseFieldNumber(Src& s, const WorldField& f, const std::string& label, const std::string& text,
                      int part, int defValue, int& v) {
    // Names are tried before numbers. When neither fits, the message lists the names the field
    // knows, so the writer of the text sees the choices. label carries the entry number when there
    // is one, while f supplies the limits.
    bool isName = WorldValueOf(f.names, text, v);
    long lo = f.kind == WorldFieldKind::Int32 ? -2147483647L - 1 : -32768;
    long hi = f.kind == WorldFieldKind::Int32 ? 2147483647L : 32767;
    if (!isName && !ParseInt(text, lo, hi, v)) {
        std::string known;
        if (f.names) {
            known = " (a number";
            for (const WorldName* n = f.names; n->name; ++n) known += std::string(", ") + n->name;
            known += ")";
        }
        Err(s, "\"" + text + "\" is not a valid value for \"" + label + "\"" + known);
        return false;
    }
    // This comes before the range and parity tests on purpose: a new record may hold a value
    // outside the editor's range, and text that spells it out must still compile.
    if (v == defValue) return true;
    if (v < f.lo[part] || v > f.hi[part]) {
        Err(s, "value " + std::to_string(v) + " for \"" + label + "\" is out of range " +
                   RangeText(f.lo[part], f.hi[part]));
        return false;
    }
    if (f.even && (v & 1)) {
        Err(s, "value " + std::to_string(v) + " for \"" + label + "\" must be even");
        return false;
    }
    return true;
}

// Counts the bytes after the escapes are decoded, so \xe9 counts as one character and not four.
bool CheckLength(Src& s, const std::string& label, const std::string& v, int maxLen) {
    if (static_cast<int>(v.size()) <= maxLen) return true;
    Err(s, "text for \"" + label + "\" is " + std::to_string(v.size()) +
               " characters long; at most " + std::to_string(maxLen) + " fit");
    return false;
}

// Applies one "name=value" or "name[i]=value" token to a record.
void Assign(Src& s, const WorldFields& fields, uint8_t* rec, const uint8_t* def,
            const std::string& tok, const std::string& what) {
    // Splits at the first equals sign, so a quoted value may contain more of them. IsAssignment
    // has already made sure that there is one and that the key before it is not empty; key.back()
    // below relies on that.
    size_t eq = tok.find('=');
    std::string key = tok.substr(0, eq), value = tok.substr(eq + 1);
    int index = -1;
    size_t br = key.find('[');
    if (br != std::string::npos) {
        if (key.back() != ']' || !ParseInt(key.substr(br + 1, key.size() - br - 2), 0, 999, index)) {
            Err(s, "bad index in \"" + key + "\"");
            return;
        }
        key = key.substr(0, br);
    }
    const WorldField* f = FindField(fields, key);
    if (!f) {
        Err(s, "unknown field \"" + key + "\" for " + what);
        return;
    }
    // An index of -1 means none was written. A field with a single value takes no index at all,
    // not even [0], and an array takes 0..count-1.
    if (index >= f->count || (index >= 0 && f->count == 1)) {
        Err(s, "\"" + key + "\" has no entry " + std::to_string(index) +
                   (f->count > 1 ? " (entries 0.." + std::to_string(f->count - 1) + ")" : ""));
        return;
    }
    std::string label = index >= 0 ? key + "[" + std::to_string(index) + "]" : key;
    if (f->kind == WorldFieldKind::String) {
        if (f->count > 1 && index < 0) {
            Err(s, "\"" + key + "\" needs an entry number, as in " + key + "[0]=\"...\"");
            return;
        }
        std::string v, err;
        if (!IsQuoted(value)) {
            Err(s, "\"" + label + "\" takes a quoted text");
            return;
        }
        if (!Unquote(value, v, err)) {
            Err(s, err);
            return;
        }
        if (CheckLength(s, label, v, f->maxLen)) PutString(*f, rec, std::max(index, 0), v);
        return;
    }
    // A quoted word fills the whole array, one character code per entry, with zeros after the last
    // letter. "DOG" in an array of 5 stores 68, 79, 71, 0, 0. An index makes no sense with this
    // form and is refused with the same message as a word that is too long.
    if (f->textCodes && IsQuoted(value)) {
        std::string v, err;
        if (!Unquote(value, v, err)) {
            Err(s, err);
            return;
        }
        if (index >= 0 || static_cast<int>(v.size()) > f->count) {
            Err(s, "\"" + label + "\" holds at most " + std::to_string(f->count) + " characters");
            return;
        }
        for (int i = 0; i < f->count; ++i) {
            int c = i < static_cast<int>(v.size()) ? static_cast<unsigned char>(v[i]) : 0;
            if (c > f->hi[0]) {
                Err(s, std::string("character '") + v[i] + "' cannot be stored in \"" + label + "\"");
                return;
            }
            PutNumber(*f, rec, i, 0, c);
        }
        return;
    }
    std::vector<std::string> parts = SplitCommas(value);
    if (f->group == 3) {
        if (f->count > 1 && index < 0) {
            Err(s, "\"" + key + "\" needs an entry number, as in " + key + "[0]=1,2,3");
            return;
        }
        if (parts.size() > 3) {
            Err(s, "\"" + label + "\" takes at most three numbers");
            return;
        }
        // A triple may be cut short: name=5,2 sets the first two numbers and leaves the third as
        // the record had it. Each number is checked against its own limits and its own default.
        int e = std::max(index, 0);
        for (size_t k = 0; k < parts.size(); ++k) {
            int v;
            int d = GetNumber(*f, def, e, static_cast<int>(k));
            if (!ParseFieldNumber(s, *f, label, parts[k], static_cast<int>(k), d, v)) return;
            PutNumber(*f, rec, e, static_cast<int>(k), v);
        }
        return;
    }
    if (index >= 0 || f->count == 1) {
        if (parts.size() != 1) {
            Err(s, "\"" + label + "\" takes one value");
            return;
        }
        int e = std::max(index, 0), v;
        if (ParseFieldNumber(s, *f, label, parts[0], 0, GetNumber(*f, def, e, 0), v))
            PutNumber(*f, rec, e, 0, v);
        return;
    }
    // The plain list form sets entries from 0 on. A list shorter than the array leaves the later
    // entries as they were, which is why FieldTokens may stop at the last entry that differs.
    if (static_cast<int>(parts.size()) > f->count) {
        Err(s, "\"" + key + "\" takes at most " + std::to_string(f->count) + " values");
        return;
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        int v, e = static_cast<int>(i);
        // Numbers before a bad one are already stored when this returns. That does no harm,
        // because the error recorded for the file keeps its image from being handed out.
        if (!ParseFieldNumber(s, *f, key, parts[i], 0, GetNumber(*f, def, e, 0), v)) return;
        PutNumber(*f, rec, e, 0, v);
    }
}

// A token that begins with a quote is a line of text even when it contains an equals sign, so
// "a=b" is not taken for a field.
bool IsAssignment(const std::string& tok) {
    size_t eq = tok.find('=');
    return eq != std::string::npos && eq > 0 && !IsQuoted(tok);
}

void AssignAll(Src& s, const WorldFields& fields, uint8_t* rec, const uint8_t* def,
               const std::vector<std::string>& toks, size_t from, const std::string& what) {
    // Goes on after a bad token, so that one run reports the other mistakes of the line as well.
    for (size_t i = from; i < toks.size(); ++i) {
        if (!IsAssignment(toks[i])) {
            Err(s, "expected name=value, found \"" + toks[i] + "\"");
            continue;
        }
        Assign(s, fields, rec, def, toks[i], what);
    }
}

std::string NumberText(const WorldField& f, int v) {
    // Prefers the name when the field has one for the value; ParseFieldNumber accepts either form,
    // so the choice does not affect what is compiled.
    const char* n = WorldNameOf(f.names, v);
    return n ? std::string(n) : std::to_string(v);
}

// The fields of rec that differ from def, as name=value tokens.
void FieldTokens(const WorldFields& fields, const uint8_t* rec, const uint8_t* def,
                 std::vector<std::string>& out, const WorldField* skip = nullptr) {
    for (const WorldField& f : fields) {
        // Compares addresses, not names: skip must point into this very table to have an effect.
        // It leaves out the field whose texts the caller writes as quoted lines.
        if (&f == skip) continue;
        if (f.kind == WorldFieldKind::String) {
            for (int i = 0; i < f.count; ++i) {
                std::string v = GetString(f, rec, i);
                if (v == GetString(f, def, i)) continue;
                std::string label = f.count > 1 ? f.name + "[" + std::to_string(i) + "]" : f.name;
                out.push_back(label + "=" + Quote(v));
            }
            continue;
        }
        // Triples are written one element to a token and with all three numbers, even when just
        // one of them differs.
        if (f.group == 3) {
            for (int i = 0; i < f.count; ++i) {
                bool same = true;
                for (int k = 0; k < 3; ++k) same = same && GetNumber(f, rec, i, k) == GetNumber(f, def, i, k);
                if (same) continue;
                std::string t = f.count > 1 ? f.name + "[" + std::to_string(i) + "]=" : f.name + "=";
                for (int k = 0; k < 3; ++k) t += (k ? "," : "") + std::to_string(GetNumber(f, rec, i, k));
                out.push_back(t);
            }
            continue;
        }
        // A list is written from entry 0 up to the last one that differs, since its values have no
        // index. With defaults 0,0,0,0 the values 5,0,7,0 give name=5,0,7.
        int last = -1;
        for (int i = 0; i < f.count; ++i)
            if (GetNumber(f, rec, i, 0) != GetNumber(f, def, i, 0)) last = i;
        if (last < 0) continue;
        if (f.textCodes) {
            // A word of capital letters followed by zeros reads better as text.
            std::string word;
            // ended makes sure that only zeros follow the first zero. A letter after a zero could
            // not be told apart once written as a word, so such an array is written as numbers, as
            // is one with no letters at all.
            bool ok = true, ended = false;
            for (int i = 0; i < f.count && ok; ++i) {
                int c = GetNumber(f, rec, i, 0);
                if (c == 0) ended = true;
                else if (ended || c < 'A' || c > 'Z') ok = false;
                else word += static_cast<char>(c);
            }
            if (ok && !word.empty()) {
                out.push_back(f.name + "=" + Quote(word));
                continue;
            }
        }
        std::string t = f.name + "=";
        for (int i = 0; i <= last; ++i) t += (i ? "," : "") + NumberText(f, GetNumber(f, rec, i, 0));
        out.push_back(t);
    }
}

// Joins tokens into lines of about `width` characters with an indent.
void EmitTokens(std::string& out, const std::vector<std::string>& toks, const std::string& indent,
                size_t width = 96) {
    // Breaks only between tokens, so a quoted text is not split; a token longer than width gets a
    // line to itself. The indent is not counted in the width.
    std::string line;
    for (const std::string& t : toks) {
        if (!line.empty() && line.size() + 1 + t.size() > width) {
            out += indent + line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + t;
    }
    if (!line.empty()) out += indent + line + "\n";
}

// Warn when a string read from a file does not fit what the text may hold.
void CheckStrings(WorldLog& log, const std::string& file, const WorldFields& fields, uint8_t* rec,
                  const std::string& what) {
    // Cuts the string in the record itself, not in a copy. Run before the canonical image is
    // taken, it lets the text and the image it is compared with agree on the shortened string.
    for (const WorldField& f : fields) {
        if (f.kind != WorldFieldKind::String) continue;
        for (int i = 0; i < f.count; ++i) {
            std::string v = GetString(f, rec, i);
            if (static_cast<int>(v.size()) > f.maxLen) {
                WorldWarning(log, file, 0, what + " " + f.name + " is longer than " +
                                               std::to_string(f.maxLen) + " characters; cut");
                PutString(f, rec, i, v.substr(0, f.maxLen));
            }
        }
    }
}

// ---------------------------------------------------------------- blocks

// Reads the lines of a block up to "end". Each line goes to `line`; returns
// false (with an error at the block's first line) when "end" is missing.
template <class F>
bool ReadBlock(Src& s, const std::string& what, F line) {
    // lineNo is still that of the block's opening line, so this must be saved before anything is
    // read. Callers also use ReadBlock with an empty handler after a bad opening line, so that the
    // body is not read as statements.
    int start = s.lineNo;
    std::vector<std::string> toks;
    while (NextStatement(s, toks)) {
        // Tests the raw token. A text line that says "end" in quotes still carries its quotes here
        // and does not close the block.
        if (toks[0] == "end") {
            if (toks.size() > 1) Err(s, "nothing may follow \"end\"");
            return true;
        }
        line(toks);
    }
    Err(s, start, what + " has no \"end\"");
    return false;
}

// Quoted lines of a block fill a string array from `next` on.
struct LineSlots {
    // Not owned; it must point to a table that lives until the block has been read, such as the
    // static ones in this code.
    const WorldField* field;
    // Indexes into the string array, with last included. next moves on as lines are stored, while
    // first is kept for numbering lines in messages.
    int first = 0, next = 0, last = 0;
    int maxLen = 0;
    const char* name = "line";
};

void PutLine(Src& s, LineSlots& slots, uint8_t* rec, const std::string& tok) {
    std::string v, err;
    if (!Unquote(tok, v, err)) {
        Err(s, err);
        return;
    }
    if (slots.next > slots.last) {
        Err(s, "too many lines: at most " + std::to_string(slots.last - slots.first + 1) + " fit here");
        return;
    }
    if (CheckLength(s, std::string(slots.name) + " " + std::to_string(slots.next - slots.first + 1), v,
                    slots.maxLen))
        PutString(*slots.field, rec, slots.next, v);
    // Moves on even when the text was too long, so the lines after it keep their numbers in later
    // messages.
    ++slots.next;
}

// Positional lines for output: up to the last one that differs from def.
void EmitLines(std::string& out, const WorldField& f, const uint8_t* rec, const uint8_t* def, int first,
               int last, const std::string& indent) {
    // Lines have no index in the text, so the ones before the last difference must be written too,
    // an empty one as "". Starting at first - 1 means that nothing is written when no line
    // differs.
    int end = first - 1;
    for (int i = first; i <= last; ++i)
        if (GetString(f, rec, i) != GetString(f, def, i)) end = i;
    for (int i = first; i <= end; ++i) out += indent + Quote(GetString(f, rec, i)) + "\n";
}

// ---------------------------------------------------------------- levels

struct LayerInfo {
    const char* name;
    // Byte offset of the layer inside Level. The cells there are read as kMapSize * kMapSize
    // int16_t values.
    int offset;
    int lo, hi;
    WorldNames names;
    const char* defaultKeys;  // key characters of the built-in legend
    const int* defaultValues;
};

// The order matches the key characters in kLayers one for one: . is 815, # is 818, ~ is 819, x is
// 817, > is 814 and ^ is 816. A change to one list needs the same change to the other.
const int kAccessValues[] = {815, 818, 819, 817, 814, 816};
const int kRestValues[] = {0, 1};
const int kZoneValues[] = {0, 1, 2, 3, 4, 5};

// The position in this table is the layer number used throughout, including the index into the
// seen flags. Bottom and top have no built-in keys, so their text must carry its own legend or a
// fill value.
const LayerInfo kLayers[5] = {
    {"bottom", static_cast<int>(offsetof(Level, bottomLayer)), 0, 1079, nullptr, "", nullptr},
    {"top", static_cast<int>(offsetof(Level, topLayer)), 0, 1079, nullptr, "", nullptr},
    {"access", static_cast<int>(offsetof(Level, accessLayer)), 814, 819, kWorldAccessNames, ".#~x>^",
     kAccessValues},
    {"rest", static_cast<int>(offsetof(Level, restLayer)), 0, 1, nullptr, ".R", kRestValues},
    {"zone", static_cast<int>(offsetof(Level, zoneLayer)), 0, 5, nullptr, "012345", kZoneValues},
};

// Key characters used when writing a legend, most readable first.
const std::string& KeyAlphabet() {
    // Holds 31 signs, 52 letters and 10 digits, 93 in all. Blank and tab are absent because
    // ParseLayer trims rows and splits legends at them; = can be a key because the legend is split
    // at its last equals sign.
    static const std::string a = [] {
        std::string k = ".#~,:;=+*%&@$-_^'`!?|/\\<>()[]{}";
        for (char c = 'a'; c <= 'z'; ++c) k += c;
        for (char c = 'A'; c <= 'Z'; ++c) k += c;
        for (char c = '0'; c <= '9'; ++c) k += c;
        return k;
    }();
    return a;
}

int16_t* LayerCells(int layer) {
    // Works on the level now loaded. The cell of (x, y) is at x * kMapSize + y, so (3, 4) is 3 *
    // 50 + 4 = 154: columns lie one after another in memory while the text shows rows.
    return reinterpret_cast<int16_t*>(reinterpret_cast<uint8_t*>(&gLevel) + kLayers[layer].offset);
}

int LayerIndex(const std::string& name) {
    for (int i = 0; i < 5; ++i)
        if (name == kLayers[i].name) return i;
    return -1;
}

bool LayerValue(Src& s, int layer, const std::string& text, int& v) {
    const LayerInfo& L = kLayers[layer];
    // Takes a value name or a number, then applies the layer's limits to both. v may have been
    // changed even when this returns false, so callers use it only on success.
    if (!WorldValueOf(L.names, text, v) && !ParseInt(text, -32768, 32767, v)) {
        Err(s, "\"" + text + "\" is not a value for the " + L.name + " layer");
        return false;
    }
    if (v < L.lo || v > L.hi) {
        Err(s, "value " + std::to_string(v) + " in the " + L.name + " layer is out of range " +
                   RangeText(L.lo, L.hi));
        return false;
    }
    return true;
}

void ParseLayer(Src& s, const std::vector<std::string>& head, bool seen[5]) {
    if (head.size() < 2 || LayerIndex(head[1]) < 0) {
        Err(s, "\"layer\" needs one of bottom, top, access, rest, zone");
        // Skip its body so that the rows do not read as statements.
        std::string skip;
        // Only the form with a grid has a body. With a third word, as in a fill, the statement is
        // a single line and skipping on to the next "end" would swallow what follows it.
        if (head.size() <= 2)
            while (RawLine(s, skip)) {
                size_t a = skip.find_first_not_of(" \t"), b = skip.find_last_not_of(" \t");
                if (a != std::string::npos && skip.substr(a, b - a + 1) == "end") break;
            }
        return;
    }
    int layer = LayerIndex(head[1]);
    const LayerInfo& L = kLayers[layer];
    if (seen[layer]) Err(s, std::string("the ") + L.name + " layer is given twice");
    seen[layer] = true;
    int16_t* cells = LayerCells(layer);
    if (head.size() == 3 && head[2].compare(0, 5, "fill=") == 0) {
        int v;
        if (LayerValue(s, layer, head[2].substr(5), v))
            for (int i = 0; i < kMapSize * kMapSize; ++i) cells[i] = static_cast<int16_t>(v);
        return;
    }
    if (head.size() != 2) {
        Err(s, "expected \"layer " + head[1] + "\" or \"layer " + head[1] + " fill=VALUE\"");
        return;
    }
    std::map<std::string, int> legend;
    size_t width = 0;
    // The first key sets the width for the layer and the others must match it, since the grid is
    // cut into pieces of that size. A key given again takes the later value.
    auto addKey = [&](const std::string& key, int v) {
        if (width == 0) width = key.size();
        if (key.size() != width) {
            Err(s, "legend key \"" + key + "\" has " + std::to_string(key.size()) +
                       " characters; all keys of a layer must have " + std::to_string(width));
            return;
        }
        legend[key] = v;
    };
    std::string line;
    int start = s.lineNo;
    // Legend lines, then "grid", then 50 rows, then "end".
    while (true) {
        if (!RawLine(s, line)) {
            Err(s, start, std::string("the ") + L.name + " layer has no \"grid\"");
            return;
        }
        size_t i = line.find_first_not_of(" \t");
        if (i == std::string::npos || line[i] == '#') continue;
        std::string body = line.substr(i);
        while (!body.empty() && (body.back() == ' ' || body.back() == '\t')) body.pop_back();
        if (body == "grid") break;
        if (body.compare(0, 7, "legend ") != 0) {
            Err(s, "expected \"legend\" or \"grid\" in the " + std::string(L.name) + " layer");
            continue;
        }
        // Plain blank splitting: any printable character may be a key.
        size_t p = 7;
        while (p < body.size()) {
            while (p < body.size() && (body[p] == ' ' || body[p] == '\t')) ++p;
            size_t q = p;
            while (q < body.size() && body[q] != ' ' && body[q] != '\t') ++q;
            if (q == p) break;
            std::string entry = body.substr(p, q - p);
            p = q;
            // Uses the last equals sign, so the entry ==12 gives the key = the value 12. A value
            // cannot contain one, so the split is not ambiguous.
            size_t eq = entry.rfind('=');
            if (eq == std::string::npos || eq == 0 || eq + 1 == entry.size()) {
                Err(s, "legend entry \"" + entry + "\" should read KEY=VALUE");
                continue;
            }
            int v;
            if (LayerValue(s, layer, entry.substr(eq + 1), v)) addKey(entry.substr(0, eq), v);
        }
    }
    // The built-in keys of access, rest and zone stand unless redefined.
    if (L.defaultValues && width <= 1)
        for (size_t k = 0; L.defaultKeys[k]; ++k)
            if (!legend.count(std::string(1, L.defaultKeys[k]))) addKey(std::string(1, L.defaultKeys[k]), L.defaultValues[k]);
    // Reached with no usable entry and no built-in keys. The width becomes 1 so that the rows are
    // still read and measured as 50 characters, which keeps them from being read as statements.
    if (legend.empty()) {
        Err(s, std::string("the ") + L.name + " layer has no legend");
        width = 1;
    }
    int gridLine = s.lineNo;
    for (int y = 0; y < kMapSize; ++y) {
        if (!RawLine(s, line)) {
            Err(s, gridLine, "the grid has " + std::to_string(y) + " rows; it must have 50");
            return;
        }
        size_t a = line.find_first_not_of(" \t");
        size_t b = line.find_last_not_of(" \t");
        std::string row = a == std::string::npos ? "" : line.substr(a, b - a + 1);
        // Finding "end" too early closes the layer at once, so the statements after it are not
        // taken for rows.
        if (row == "end") {
            Err(s, "the grid has " + std::to_string(y) + " rows; it must have 50");
            return;
        }
        // Surrounding blanks were trimmed above, so rows may be indented. With one-character keys
        // a row is 50 characters, with two-character keys 100.
        if (row.size() != width * kMapSize) {
            Err(s, "grid row " + std::to_string(y) + " is " + std::to_string(row.size()) +
                       " characters long; it must be " + std::to_string(width * kMapSize));
            continue;
        }
        for (int x = 0; x < kMapSize; ++x) {
            auto it = legend.find(row.substr(x * width, width));
            if (it == legend.end()) {
                Err(s, "character \"" + row.substr(x * width, width) + "\" at x " + std::to_string(x) +
                           " of grid row " + std::to_string(y) + " is not in the legend");
                // One message per row is enough; a single missing key could otherwise be reported
                // for all 50 cells.
                break;
            }
            cells[x * kMapSize + y] = static_cast<int16_t>(it->second);
        }
    }
    std::vector<std::string> toks;
    if (!NextStatement(s, toks) || toks[0] != "end") Err(s, "expected \"end\" after the 50 grid rows");
}

void EmitLayer(std::string& out, int layer) {
    const LayerInfo& L = kLayers[layer];
    const int16_t* cells = LayerCells(layer);
    std::map<int, int> count;
    // Counts how often each value occurs. The map is sorted by value, which later gives the legend
    // its order.
    for (int i = 0; i < kMapSize * kMapSize; ++i) ++count[cells[i]];
    auto valueText = [&](int v) {
        const char* n = WorldNameOf(L.names, v);
        return n ? std::string(n) : std::to_string(v);
    };
    out += std::string("layer ") + L.name;
    if (count.size() == 1) {
        out += " fill=" + valueText(count.begin()->first) + "\n\n";
        return;
    }
    out += "\n";
    std::map<int, std::string> key;
    std::set<std::string> used;
    // The built-in keys are reserved even for values this level does not use. ParseLayer adds them
    // to a one-character legend that lacks them, so giving such a key to another value would make
    // the grid harder to read.
    if (L.defaultValues) {
        for (size_t k = 0; L.defaultKeys[k]; ++k) {
            key[L.defaultValues[k]] = std::string(1, L.defaultKeys[k]);
            used.insert(key[L.defaultValues[k]]);
        }
    }
    // The commonest value gets the first key.
    std::vector<std::pair<int, int>> order;
    // Counts are negated so that a plain sort puts the commonest value first and breaks ties by
    // the lower value. Tile 5 on 1900 cells and tiles 9 and 12 on 300 each get their keys in the
    // order 5, 9, 12.
    for (auto& [v, c] : count)
        if (!key.count(v)) order.push_back({-c, v});
    std::sort(order.begin(), order.end());
    const std::string& alpha = KeyAlphabet();
    size_t total = key.size() + order.size();
    size_t width = total <= alpha.size() ? 1 : 2;
    // Over 93 keys need two characters each. The built-in keys have one and cannot be mixed in, so
    // the key table is rebuilt from the start for all values present.
    if (width == 2) {
        key.clear();
        used.clear();
        order.clear();
        for (auto& [v, c] : count) order.push_back({-c, v});
        std::sort(order.begin(), order.end());
    }
    size_t next = 0;
    for (auto& [negc, v] : order) {
        std::string k;
        do {
            // In the wide form next counts in base 93: 0 gives "..", 1 gives ".#" and 100 gives
            // characters 1 and 7, "#+". That allows 93 * 93 = 8649 keys, more than the 2500 cells
            // could need. In the narrow form the total checked above keeps next inside the
            // alphabet.
            k = width == 1 ? std::string(1, alpha[next]) : std::string{alpha[next / alpha.size()], alpha[next % alpha.size()]};
            ++next;
        } while (used.count(k));
        key[v] = k;
        used.insert(k);
    }
    std::vector<std::string> entries;
    for (auto& [v, c] : count) entries.push_back(key[v] + "=" + valueText(v));
    // Legend in value order so that diffs stay small.
    std::string line;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!line.empty() && (line.size() + entries[i].size() > 90)) {
            out += "  legend" + line + "\n";
            line.clear();
        }
        line += " " + entries[i];
    }
    if (!line.empty()) out += "  legend" + line + "\n";
    out += "  grid\n";
    for (int y = 0; y < kMapSize; ++y) {
        std::string row;
        for (int x = 0; x < kMapSize; ++x) row += key[cells[x * kMapSize + y]];
        out += row + "\n";
    }
    out += "end\n\n";
}

const WorldField& TextField(int t) {
    // Built once on first use, then left alone, so the references and pointers handed out stay
    // good; LineSlots keeps one. Text i starts i * kTextLines * kTextLineSize bytes into the
    // texts.
    static const std::vector<WorldField> fields = [] {
        std::vector<WorldField> f(kTextCount);
        for (int i = 0; i < kTextCount; ++i) {
            f[i].name = "text";
            f[i].kind = WorldFieldKind::String;
            f[i].offset = static_cast<int>(offsetof(Level, texts)) + i * kTextLines * kTextLineSize;
            f[i].count = kTextLines;
            f[i].size = kTextLineSize;
            f[i].maxLen = kTextLineSize - 1;
        }
        return f;
    }();
    return fields[t];
}

// Source line of each script line, for messages about marks.
using ScriptLines = std::vector<int>;

void ParseScriptLine(Src& s, Script& sc, int n, const std::vector<std::string>& toks) {
    int op;
    if (!WorldOpcodeOf(toks[0], op)) {
        Err(s, "unknown opcode \"" + toks[0] + "\"");
        return;
    }
    sc.opcode[n] = static_cast<int16_t>(op);
    // An opcode outside 0..42, as OP57 can give, has no entry in the table. Such a line still
    // compiles, with no operand names or ranges and a limit of 56 characters for its text.
    const WorldOpcode* info = op >= 0 && op < kWorldOpcodeCount ? &WorldOpcodeInfo(op) : nullptr;
    size_t i = 1;
    if (i < toks.size() && IsQuoted(toks[i])) {
        std::string v, err;
        if (!Unquote(toks[i], v, err)) {
            Err(s, err);
        } else {
            int maxLen = info ? info->textMax : 56;
            if (static_cast<int>(v.size()) > maxLen) {
                Err(s, "the text of " + toks[0] + " is " + std::to_string(v.size()) +
                           " characters long; at most " + std::to_string(maxLen) + " fit");
            } else {
                SetFixedString(sc.text[n], v);
                // Opcode 15 is Gan. The stored text is left as written; this only warns.
                if (op == 15 && Lower(v) != v)
                    Warn(s, s.lineNo, "a GAN answer with capital letters never matches; typed answers are lowered");
            }
        }
        ++i;
    }
    // This limit also protects the loop below, where k indexes the operand tables and the script
    // line itself.
    if (toks.size() - i > kScriptOperands) {
        Err(s, toks[0] + " takes at most 5 operands");
        return;
    }
    for (int k = 0; i < toks.size(); ++i, ++k) {
        int v;
        WorldNames names = info ? info->names[k] : nullptr;
        if (IsQuoted(toks[i])) {
            Err(s, "the text of a script line comes right after the opcode");
            return;
        }
        if (!WorldValueOf(names, toks[i], v) && !ParseInt(toks[i], -32768, 32767, v)) {
            Err(s, "operand " + std::to_string(k + 1) + " of " + toks[0] + ": \"" + toks[i] +
                       "\" is not a number");
            continue;
        }
        // Operands past the ones the editor shows have no range of their own and need only fit in
        // 16 bits. Operands left out keep what the fresh level holds.
        if (info && k < info->shown && (v < info->lo[k] || v > info->hi[k])) {
            Err(s, "operand " + std::to_string(k + 1) + " of " + toks[0] + " is " + std::to_string(v) +
                       "; out of range " + RangeText(info->lo[k], info->hi[k]));
            continue;
        }
        sc.operand[n][k] = static_cast<int16_t>(v);
    }
}

void ParseScript(Src& s, const std::vector<std::string>& head, bool seen[kScriptCount], ScriptLines lines[]) {
    int n;
    if (head.size() < 2 || !ParseInt(head[1], 0, kScriptCount - 1, n)) {
        Err(s, "\"script\" needs a script number 0..6");
        ReadBlock(s, "the script", [](const std::vector<std::string>&) {});
        return;
    }
    Script& sc = gLevel.scripts[n];
    if (seen[n]) Err(s, "script " + std::to_string(n) + " is given twice");
    seen[n] = true;
    if (head.size() > 3) Err(s, "\"script N\" may be followed only by its quoted title");
    if (head.size() >= 3) {
        std::string t, err;
        if (!Unquote(head[2], t, err))
            Err(s, err);
        else if (t.size() > 56)
            Err(s, "the script title is " + std::to_string(t.size()) + " characters long; at most 56 fit");
        else
            SetFixedString(sc.title, t);
    }
    int count = 0;
    // Sized for all script lines before reading, so that CheckMarks can look up any line of a
    // script it was given, used or not.
    lines[n].assign(kScriptLines, 0);
    ReadBlock(s, "script " + std::to_string(n), [&](const std::vector<std::string>& toks) {
        if (count >= kScriptLines) {
            if (count++ == kScriptLines) Err(s, "a script holds at most 200 lines");
            return;
        }
        // Blank lines and comments do not reach this point and take no script line. A gap inside a
        // script has to be written as a line with opcode 0, "---".
        lines[n][count] = s.lineNo;
        ParseScriptLine(s, sc, count++, toks);
    });
}

void CheckMarks(Src& s, const ScriptLines lines[], const bool seen[]) {
    for (int n = 0; n < kScriptCount; ++n) {
        // A script the text did not give has an empty line table, so it must be skipped before
        // lines[n] is indexed.
        if (!seen[n]) continue;
        for (const ScriptSlip& slip : ScriptSlips(gLevel, n)) Warn(s, lines[n][slip.line], slip.text);
    }
}

// What the fields left out of an event hold: a new event's values, but
// the operations new events once started at 0 keep 0, so that texts
// written then load as they did.
Event DefaultEvent(int16_t type) {
    Event ev = NewEvent(IsEventType(type) ? type : EventType::Food);
    ev.type = type;
    if (int16_t* op = OpOnceZero(ev)) *op = 0;
    return ev;
}

std::string EventWhat(const WorldEventType* t, int16_t code) {
    return t ? std::string("a ") + t->name + " event" : "an event of type " + std::to_string(code);
}

void ParseEvent(Src& s, const std::vector<std::string>& head, std::map<int, int>& cellLine) {
    int x = -1, y = -1, code = 0;
    const WorldEventType* t = nullptr;
    bool ok = head.size() == 4;
    if (ok && (!ParseInt(head[1], 0, 49, x) || !ParseInt(head[2], 0, 49, y))) {
        Err(s, "event cell (" + head[1] + ", " + head[2] + ") is outside the map (0..49)");
        ok = false;
    } else if (ok) {
        t = FindWorldEventType(head[3]);
        if (t) {
            code = t->code;
        } else if (!ParseInt(head[3], -32768, 32767, code)) {
            Err(s, "unknown event type \"" + head[3] + "\"");
            ok = false;
        } else {
            // A number is looked up as well, so writing a known type by its code gives the same
            // named fields as writing its name. An unknown code is kept with a warning, and its
            // words are set through the raw fields.
            t = FindWorldEventType(static_cast<int16_t>(code));
            if (!t) Warn(s, s.lineNo, "event type " + head[3] + " is not one the game knows");
        }
    } else {
        Err(s, "expected \"event X Y TYPE\"");
    }
    // Saved before the block is read, because lineNo then moves on to "end" and the message about
    // a doubled cell should point at the event's first line.
    int line = s.lineNo;
    Event ev = DefaultEvent(static_cast<int16_t>(code));
    Event def = ev;
    const WorldFields& fields = t ? t->fields : WorldRawEventFields();
    std::string what = EventWhat(t, static_cast<int16_t>(code));
    ReadBlock(s, "the event", [&](const std::vector<std::string>& toks) {
        // With a bad opening line the block is still read up to its "end", but its fields are
        // ignored, since the type that decides which names are valid is not known.
        if (ok) AssignAll(s, fields, reinterpret_cast<uint8_t*>(&ev), reinterpret_cast<uint8_t*>(&def), toks, 0, what);
    });
    if (!ok) return;
    int cell = x * kMapSize + y;
    // The key is x * 50 + y, so cell (3, 4) is 154. The event found second is not stored, and the
    // message names the line of the first.
    if (cellLine.count(cell)) {
        Err(s, line, "two events in cell (" + std::to_string(x) + ", " + std::to_string(y) +
                         "); the first is on line " + std::to_string(cellLine[cell]));
        return;
    }
    cellLine[cell] = line;
    SetEventAt(x, y, ev);
}

bool CompileLevel(Src& s, std::string& image) {
    // Events are cleared and a new level made before any text is read, so nothing of a level
    // loaded earlier can reach the image. The text then only needs to name what differs.
    ClearEvents();
    NewLevel(0);
    std::vector<uint8_t> defLevel(sizeof(Level));
    // A copy of the level before the text changes it. Assign takes the defaults from here, not
    // from the record, which may already have been altered by an earlier line.
    memcpy(defLevel.data(), &gLevel, sizeof(Level));
    uint8_t* blk = reinterpret_cast<uint8_t*>(&gLevel);
    bool layers[5] = {}, scripts[kScriptCount] = {}, texts[kTextCount] = {}, exits[4] = {};
    ScriptLines scriptLines[kScriptCount];
    std::map<int, int> cellLine;
    std::vector<std::string> toks;
    while (NextStatement(s, toks)) {
        const std::string& w = toks[0];
        if (IsAssignment(w)) {
            // Any line that starts with name=value is a level field, so these need no keyword and
            // may stand anywhere between the blocks.
            AssignAll(s, WorldLevelFields(), blk, defLevel.data(), toks, 0, "a level");
        } else if (w == "exit") {
            int d;
            if (toks.size() < 2 || !WorldValueOf(kWorldEdgeNames, toks[1], d)) {
                Err(s, "\"exit\" needs an edge: north, south, east or west");
                continue;
            }
            if (exits[d]) Err(s, "the " + toks[1] + " exit is given twice");
            exits[d] = true;
            AssignAll(s, WorldExitFields(d), blk, defLevel.data(), toks, 2, "an exit");
        } else if (w == "layer") {
            ParseLayer(s, toks, layers);
        } else if (w == "text") {
            int n;
            if (toks.size() != 2 || !ParseInt(toks[1], 0, kTextCount - 1, n)) {
                Err(s, "\"text\" needs a text number 0..49");
                ReadBlock(s, "the text", [](const std::vector<std::string>&) {});
                continue;
            }
            if (texts[n]) Err(s, "text " + toks[1] + " is given twice");
            texts[n] = true;
            LineSlots slots{&TextField(n), 0, 0, kTextLines - 1, kTextLineSize - 1};
            ReadBlock(s, "text " + toks[1], [&](const std::vector<std::string>& l) {
                if (l.size() != 1 || !IsQuoted(l[0])) {
                    Err(s, "a text line is one quoted text");
                    return;
                }
                PutLine(s, slots, blk, l[0]);
            });
        } else if (w == "script") {
            ParseScript(s, toks, scripts, scriptLines);
        } else if (w == "event") {
            ParseEvent(s, toks, cellLine);
        } else {
            Err(s, "unknown statement \"" + w + "\"");
        }
    }
    // Runs after the whole text, since marks and scripts may be named before they are written, and
    // only without errors, because refused lines would make go-to's look broken.
    if (s.errorsHere == 0) CheckMarks(s, scriptLines, scripts);
    if (s.errorsHere) return false;
    image = LevelImage();
    return true;
}

bool ScriptLineEmpty(const Script& sc, int l) {
    // Empty means opcode 0, no text and all operands zero. EmitScript uses this to drop the tail
    // of a script; an empty line before the last used one is still written, to keep the later
    // lines in their places.
    if (sc.opcode[l] != 0 || sc.text[l][0] != 0) return false;
    for (int k = 0; k < kScriptOperands; ++k)
        if (sc.operand[l][k] != 0) return false;
    return true;
}

void EmitScript(std::string& out, int n) {
    const Script& sc = gLevel.scripts[n];
    int last = -1;
    for (int l = 0; l < kScriptLines; ++l)
        if (!ScriptLineEmpty(sc, l)) last = l;
    std::string title = FixedString(sc.title);
    // A script with a title but no used lines is written, so that its title is not lost.
    if (last < 0 && title.empty()) return;
    out += "script " + std::to_string(n);
    if (!title.empty()) out += " " + Quote(title);
    out += "\n";
    for (int l = 0; l <= last; ++l) {
        int op = sc.opcode[l];
        const WorldOpcode* info = op >= 0 && op < kWorldOpcodeCount ? &WorldOpcodeInfo(op) : nullptr;
        std::string line = "  " + (info ? std::string(info->mnemonic) : "OP" + std::to_string(op));
        std::string text = FixedString(sc.text[l]);
        if (!text.empty()) line += " " + Quote(text);
        // Trailing zero operands are left out, while zeros before the last other value must stay:
        // 4,0,7,0,0 is written as 4 0 7.
        int lastOp = -1;
        for (int k = 0; k < kScriptOperands; ++k)
            if (sc.operand[l][k] != 0) lastOp = k;
        for (int k = 0; k <= lastOp; ++k) {
            int v = sc.operand[l][k];
            const char* name = info ? WorldNameOf(info->names[k], v) : nullptr;
            line += " " + (name ? std::string(name) : std::to_string(v));
        }
        out += line + "\n";
    }
    out += "end\n\n";
}

bool DecompileLevel(const std::string& name, const std::string& image, std::string& out, std::string& canon,
                    WorldLog& log) {
    if (!LoadLevelFromMemory(image.data(), image.size(), name)) {
        WorldError(log, name, 0, "not a level file (its size does not match its event grid)");
        return false;
    }
    Level& L = gLevel;
    uint8_t* blk = reinterpret_cast<uint8_t*>(&L);
    // Values the text cannot hold as they are: cut over-long strings.
    CheckStrings(log, name, WorldLevelFields(), blk, "a zone name");
    for (int t = 0; t < kTextCount; ++t) {
        WorldFields f{TextField(t)};
        CheckStrings(log, name, f, blk, "text " + std::to_string(t));
    }
    for (int n = 0; n < kScriptCount; ++n) {
        Script& sc = L.scripts[n];
        std::string title = FixedString(sc.title);
        // Titles and script texts are not in the field tables, so they are cut here by hand to the
        // 56 characters that the parser accepts.
        if (title.size() > 56) SetFixedString(sc.title, title.substr(0, 56));
        for (int l = 0; l < kScriptLines; ++l) {
            std::string text = FixedString(sc.text[l]);
            if (text.size() > 56) SetFixedString(sc.text[l], text.substr(0, 56));
        }
    }
    // Defaults come from a fresh level; keep the loaded one aside meanwhile.
    std::unique_ptr<Level> loaded(new Level(L));
    std::vector<Event> events(&gLevelEvents[0][0], &gLevelEvents[0][0] + kMapSize * kMapSize);
    NewLevel(0);
    std::unique_ptr<Level> def(new Level(L));
    L = *loaded;
    std::copy(events.begin(), events.end(), &gLevelEvents[0][0]);
    // What the text must compile to: the writer's image with every event slot as the compiler sets it.
    canon = LevelImage();
    for (int x = 0; x < kMapSize; ++x)
        for (int y = 0; y < kMapSize; ++y)
            if (L.eventGrid[x][y] != 0) {
                uint32_t one = 1;
                // Each slot is four bytes, so cell (3, 4) lies 154 * 4 = 616 bytes into the grid.
                // The numbers a file had in these slots are not in the text, so comparing with
                // them would report differences that mean nothing.
                memcpy(&canon[offsetof(Level, eventGrid) + (x * kMapSize + y) * sizeof(uint32_t)], &one, sizeof one);
            }
    const uint8_t* d = reinterpret_cast<const uint8_t*>(def.get());

    std::vector<std::string> toks;
    FieldTokens(WorldLevelFields(), blk, d, toks);
    for (const std::string& t : toks) out += t + "\n";
    for (int e = 0; e < 4; ++e) {
        std::vector<std::string> ex;
        FieldTokens(WorldExitFields(e), blk, d, ex);
        if (ex.empty()) continue;
        out += std::string("exit ") + WorldNameOf(kWorldEdgeNames, e);
        for (const std::string& t : ex) out += " " + t;
        out += "\n";
    }
    out += "\n";
    for (int layer = 0; layer < 5; ++layer) EmitLayer(out, layer);
    for (int t = 0; t < kTextCount; ++t) {
        const WorldField& f = TextField(t);
        bool any = false;
        for (int i = 0; i < kTextLines; ++i) any = any || !GetString(f, blk, i).empty();
        if (!any) continue;
        out += "text " + std::to_string(t) + "\n";
        // Lines are compared with the fresh level, yet an earlier check looks only for text that
        // is not empty, so a block is written just for texts that hold something.
        EmitLines(out, f, blk, d, 0, kTextLines - 1, "  ");
        out += "end\n\n";
    }
    for (int n = 0; n < kScriptCount; ++n) EmitScript(out, n);
    for (int y = 0; y < kMapSize; ++y) {
        for (int x = 0; x < kMapSize; ++x) {
            const Event* ev = EventAt(x, y);
            if (!ev) continue;
            const WorldEventType* t = FindWorldEventType(ev->type);
            // Compares against the same defaults ParseEvent will use. An event that matches them
            // fully is still written, with an empty block, since its cell and type must be kept.
            Event def2 = DefaultEvent(ev->type);
            out += "event " + std::to_string(x) + " " + std::to_string(y) + " " +
                   (t ? std::string(t->name) : std::to_string(ev->type)) + "\n";
            std::vector<std::string> et;
            FieldTokens(t ? t->fields : WorldRawEventFields(), reinterpret_cast<const uint8_t*>(ev),
                        reinterpret_cast<const uint8_t*>(&def2), et);
            EmitTokens(out, et, "  ");
            out += "end\n\n";
        }
    }
    return true;
}

// ------------------------------------------------------------- databases

struct TableInfo {
    const char* keyword;  // record keyword in the text
    // Points at the live global table, not a copy. fillDefaults and load both change what it
    // points to, so the defaults have to be copied out before records are loaded or parsed.
    uint8_t* data;
    int count, size;
    const WorldFields* fields;
    bool block;           // records are blocks ending in "end"
    const WorldField* lines;  // field filled by quoted lines of a block
    void (*fillDefaults)();
    bool (*load)(const void*, size_t);
};

const WorldFields& QuestFields() {
    // Five lines of 57 bytes each, one of them for the ending zero; the line with index 3 starts
    // at byte 171. The table is static because TableInfo and LineSlots keep pointers to it.
    static const WorldFields f = [] {
        WorldField l;
        l.name = "line";
        l.kind = WorldFieldKind::String;
        l.offset = 0;
        l.count = 5;
        l.size = 57;
        l.maxLen = 56;
        return WorldFields{l};
    }();
    return f;
}

const WorldField& IntroTextField() {
    static const WorldField f = [] {
        // All 48 lines lie in one array, and the pages are only ranges of it. The limit of 39 is
        // what a buffer of 40 can hold; the pages set lower limits of their own.
        WorldField l;
        l.name = "text";
        l.kind = WorldFieldKind::String;
        l.offset = offsetof(GameIntro, text);
        l.count = 48;
        l.size = 40;
        l.maxLen = 39;
        return l;
    }();
    return f;
}

// Intro pages: first line, last line, longest line.
const int kPageFirst[4] = {0, 13, 24, 37}, kPageLast[4] = {12, 23, 36, 47}, kPageLen[4] = {34, 37, 34, 37};

TableInfo Table(WorldFile kind) {
    switch (kind) {
    case WorldFile::Items:
        return {"item", reinterpret_cast<uint8_t*>(gItems), kItemCount, sizeof(ItemDef), &WorldItemFields(),
                false, nullptr, FillDefaultItems, LoadItemsFromMemory};
    case WorldFile::Monsters:
        return {"monster", reinterpret_cast<uint8_t*>(gMonsters), kMonsterCount, sizeof(MonsterDef),
                &WorldMonsterFields(), false, nullptr, FillDefaultMonsters, LoadMonstersFromMemory};
    case WorldFile::Modules:
        // The quoted lines of a module fill the last field of its table, so that field has to stay
        // last in WorldModuleFields.
        return {"module", reinterpret_cast<uint8_t*>(gModules), kModuleCount, sizeof(ModuleDef),
                &WorldModuleFields(), true, &WorldModuleFields().back(), FillDefaultModules, LoadModulesFromMemory};
    case WorldFile::Quests:
        return {"quest", reinterpret_cast<uint8_t*>(gQuests), kQuestCount, sizeof(QuestText), &QuestFields(),
                true, &QuestFields()[0], FillDefaultQuestTexts, LoadQuestTextsFromMemory};
    case WorldFile::Intro:
    default:
        return {"intro", reinterpret_cast<uint8_t*>(&gIntro), 1, sizeof(GameIntro), &WorldIntroFields(), true,
                &IntroTextField(), FillDefaultGameIntro, LoadGameIntroFromMemory};
    }
}

bool CompileTable(Src& s, WorldFile kind, std::string& image) {
    TableInfo T = Table(kind);
    T.fillDefaults();
    // Taken after the defaults are filled in and before any record is parsed. Records the text
    // does not mention keep these values in the image.
    std::vector<uint8_t> def(T.data, T.data + T.count * T.size);
    std::vector<int> seenLine(T.count, 0);
    bool intro = kind == WorldFile::Intro;
    std::vector<std::string> toks;
    while (NextStatement(s, toks)) {
        if (toks[0] != T.keyword) {
            Err(s, "unknown statement \"" + toks[0] + "\" (expected \"" + T.keyword + "\")");
            // Skips the block of an unknown record up to its "end", so that its body does not add
            // an error for each line.
            if (T.block) ReadBlock(s, "the record", [](const std::vector<std::string>&) {});
            continue;
        }
        int n = 0;
        size_t from = 1;
        if (!intro) {
            if (toks.size() < 2 || !ParseInt(toks[1], 0, T.count - 1, n)) {
                Err(s, std::string(T.keyword) + " number " + (toks.size() < 2 ? std::string("missing") : "\"" + toks[1] + "\"") +
                           "; it must be 0.." + std::to_string(T.count - 1));
                if (T.block) ReadBlock(s, "the record", [](const std::vector<std::string>&) {});
                continue;
            }
            // Fields start after the number. The introduction is a single record without one, so
            // it keeps n = 0 and starts right after the keyword.
            from = 2;
        }
        // A second record with the same number is an error, but it is still parsed so that its own
        // mistakes are shown too.
        if (seenLine[n])
            Err(s, std::string(T.keyword) + " " + std::to_string(n) + " is already given on line " +
                       std::to_string(seenLine[n]));
        seenLine[n] = s.lineNo;
        uint8_t* rec = T.data + n * T.size;
        const uint8_t* d = def.data() + n * T.size;
        std::string what = std::string("a") + (T.keyword[0] == 'i' ? "n " : " ") + T.keyword;
        AssignAll(s, *T.fields, rec, d, toks, from, what);
        if (!T.block) continue;
        LineSlots slots{T.lines, 0, 0, T.lines->count - 1, T.lines->maxLen};
        slots.name = intro ? "page line" : "line";
        int page = -1;
        ReadBlock(s, std::string(T.keyword) + " " + std::to_string(n), [&](const std::vector<std::string>& l) {
            if (intro && l[0] == "page") {
                int p;
                if (l.size() != 2 || !ParseInt(l[1], 1, 4, p)) {
                    Err(s, "\"page\" needs a page number 1..4");
                    return;
                }
                page = p - 1;
                slots.first = slots.next = kPageFirst[page];
                slots.last = kPageLast[page];
                slots.maxLen = kPageLen[page];
                return;
            }
            if (l.size() == 1 && IsQuoted(l[0])) {
                if (intro && page < 0) {
                    Err(s, "lines of the introduction go under \"page 1\" .. \"page 4\"");
                    return;
                }
                PutLine(s, slots, rec, l[0]);
                return;
            }
            AssignAll(s, *T.fields, rec, d, l, 0, what);
        });
    }
    if (s.errorsHere) return false;
    image.assign(reinterpret_cast<const char*>(T.data), T.count * T.size);
    return true;
}

bool DecompileTable(WorldFile kind, const std::string& name, const std::string& image, std::string& out,
                    std::string& canon, WorldLog& log) {
    TableInfo T = Table(kind);
    // The size must match to the byte before the loader is called, and the message gives both
    // sizes, which shows a file of the wrong kind at once.
    if (image.size() != static_cast<size_t>(T.count * T.size)) {
        WorldError(log, name, 0, "is " + std::to_string(image.size()) + " bytes long; a " + T.keyword +
                                     " file has " + std::to_string(T.count * T.size));
        return false;
    }
    T.fillDefaults();
    // The copy must be made between fillDefaults and load, as both write to the same table.
    std::vector<uint8_t> def(T.data, T.data + T.count * T.size);
    if (!T.load(image.data(), image.size())) {
        WorldError(log, name, 0, "could not be read");
        return false;
    }
    bool intro = kind == WorldFile::Intro;
    for (int n = 0; n < T.count; ++n) {
        uint8_t* rec = T.data + n * T.size;
        const uint8_t* d = def.data() + n * T.size;
        std::string what = std::string(T.keyword) + " " + std::to_string(n);
        CheckStrings(log, name, *T.fields, rec, what);
        if (intro) {
            for (int p = 0; p < 4; ++p)
                for (int i = kPageFirst[p]; i <= kPageLast[p]; ++i) {
                    std::string v = GetString(*T.lines, rec, i);
                    if (static_cast<int>(v.size()) > kPageLen[p]) {
                        WorldWarning(log, name, 0, "intro line " + std::to_string(i) + " is too long; cut");
                        // CheckStrings has already cut to the 39 characters of the buffer; the
                        // pages are narrower, so a line of page 1 is cut again at 34.
                        PutString(*T.lines, rec, i, v.substr(0, kPageLen[p]));
                    }
                }
        }
        // Compares all bytes of the record and skips it when nothing differs; compiling will fill
        // in the same defaults. The introduction is written in any case.
        if (memcmp(rec, d, T.size) == 0 && !intro) continue;
        std::vector<std::string> toks;
        FieldTokens(*T.fields, rec, d, toks, T.lines);
        if (!T.block) {
            std::string line = std::string(T.keyword) + " " + std::to_string(n);
            for (const std::string& t : toks) line += " " + t;
            out += line + "\n";
            continue;
        }
        out += intro ? std::string("intro\n") : std::string(T.keyword) + " " + std::to_string(n) + "\n";
        EmitTokens(out, toks, "  ");
        if (intro) {
            for (int p = 0; p < 4; ++p) {
                std::string body;
                // The page goes into a string of its own first, so that the "page" line is written
                // only when some line of it follows.
                EmitLines(body, *T.lines, rec, d, kPageFirst[p], kPageLast[p], "    ");
                if (!body.empty()) out += "  page " + std::to_string(p + 1) + "\n" + body;
            }
        } else {
            EmitLines(out, *T.lines, rec, d, 0, T.lines->count - 1, "  ");
        }
        out += "end\n";
        if (T.block) out += "\n";
    }
    // The text carries a string only up to its ending zero, so bytes left behind it cannot come
    // back. They are cleared before the canonical image is taken, or the comparison would report
    // them. Where the lines field is also part of the table it is cleared twice, with the same
    // result.
    for (int n = 0; n < T.count; ++n) {
        uint8_t* rec = T.data + n * T.size;
        std::vector<const WorldField*> strings;
        for (const WorldField& f : *T.fields) strings.push_back(&f);
        if (T.lines) strings.push_back(T.lines);
        for (const WorldField* f : strings)
            if (f->kind == WorldFieldKind::String)
                for (int i = 0; i < f->count; ++i)
                    ZeroStringTail(reinterpret_cast<char*>(rec + ElementOffset(*f, i, 0)), f->size);
    }
    canon.assign(reinterpret_cast<const char*>(T.data), T.count * T.size);
    return true;
}

// Starts with # so that NextStatement skips it when the text is compiled.
const char* const kHeader =
    "# Written by worldc decompile; docs/world-format.md describes the format.\n";

// The world files besides the levels, one of each.
constexpr WorldFile kTableFiles[] = {WorldFile::Items, WorldFile::Monsters, WorldFile::Modules, WorldFile::Quests,
                                     WorldFile::Intro};

}  // namespace

// The path is relative to the source folder and uses a forward slash. WorldSourceKind compares
// with these same names, so a new kind of file needs its name here and an entry in kTableFiles.
std::string WorldSourceName(WorldFile kind, int level) {
    switch (kind) {
    case WorldFile::Level: return "levels/level" + std::to_string(level) + ".txt";
    case WorldFile::Items: return "items.txt";
    case WorldFile::Monsters: return "monsters.txt";
    case WorldFile::Modules: return "modules.txt";
    case WorldFile::Quests: return "quests.txt";
    case WorldFile::Intro: return "intro.txt";
    }
    return "";
}

std::string WorldDataName(WorldFile kind, int level) {
    switch (kind) {
    case WorldFile::Level: return LevelFileName(level);
    case WorldFile::Items: return kItemFile;
    case WorldFile::Monsters: return kMonsterFile;
    case WorldFile::Modules: return kModuleFile;
    case WorldFile::Quests: return kQuestFile;
    case WorldFile::Intro: return kIntroFile;
    }
    return "";
}

bool WorldSourceKind(const std::string& relative, WorldFile& kind, int& level) {
    level = 0;
    for (WorldFile k : kTableFiles) {
        if (relative == WorldSourceName(k)) {
            kind = k;
            return true;
        }
    }
    const std::string pre = "levels/level", post = ".txt";
    // The length test comes first, so prefix and suffix cannot overlap and at least one character
    // is left for the number. "levels/level12.txt" has 18 characters, less 12 and 4 leaves "12".
    // ParseInt comes last, so level stays 0 unless the whole name fits.
    if (relative.size() > pre.size() + post.size() && relative.compare(0, pre.size(), pre) == 0 &&
        relative.compare(relative.size() - post.size(), post.size(), post) == 0 &&
        ParseInt(relative.substr(pre.size(), relative.size() - pre.size() - post.size()), -9999, 9999, level)) {
        kind = WorldFile::Level;
        return true;
    }
    return false;
}

bool CompileWorldText(WorldFile kind, const std::string& name, const std::string& text, std::string& image,
                      WorldLog& log) {
    Src s;
    s.file = name;
    s.log = &log;
    LoadLines(s, text);
    image.clear();
    bool ok = kind == WorldFile::Level ? CompileLevel(s, image) : CompileTable(s, kind, image);
    // A failed compile leaves an empty image, so no half-built data is handed back.
    if (!ok) image.clear();
    return ok;
}

bool DecompileWorldImage(WorldFile kind, const std::string& name, const std::string& image, std::string& text,
                         WorldLog& log) {
    text = kHeader;
    std::string canon;
    bool ok = kind == WorldFile::Level ? DecompileLevel(name, image, text, canon, log)
                                       : DecompileTable(kind, name, image, text, canon, log);
    if (!ok) return false;
    // The text must give the same bytes again; say so when it would not.
    WorldLog check;
    std::string again;
    if (!CompileWorldText(kind, name, text, again, check)) {
        for (const WorldProblem& p : check.problems)
            if (!p.warning) {
                WorldWarning(log, name, 0, "its text will not compile back: line " + std::to_string(p.line) + ": " + p.text);
                // The first error is enough to point at the place, since later ones often follow
                // from it.
                break;
            }
    } else if (again != canon) {
        // Finds the first byte that differs. When one image is only longer than the other, this is
        // the length of the shorter one. The text is kept and the result is still true, so a
        // mismatch is a warning and not a refusal.
        size_t i = 0;
        while (i < again.size() && i < canon.size() && again[i] == canon[i]) ++i;
        WorldWarning(log, name, 0, "its text compiles to other bytes (from byte " + std::to_string(i) + ")");
    }
    return true;
}

namespace {

bool ReadText(const std::string& path, std::string& out, WorldLog& log, const std::string& name) {
    ReadStatus st = ReadWholeFile(path, out, 64u << 20);
    if (st == ReadStatus::Ok) return true;
    WorldError(log, name, 0, st == ReadStatus::Missing ? "cannot be opened" : "cannot be read");
    return false;
}

bool WriteAll(const std::string& dir, const std::vector<std::pair<std::string, std::string>>& files,
              WorldLog& log) {
    // Works through the list in order and stops at the first failure. Creating a folder that
    // already exists is no error, so the call is made for each file without a test.
    for (const auto& [rel, data] : files) {
        fs::path p = fs::path(dir) / rel;
        std::error_code ec;
        fs::create_directories(p.parent_path(), ec);
        if (ec) {
            WorldError(log, p.parent_path().string(), 0, "cannot create the folder: " + ec.message());
            return false;
        }
        if (!WriteFileAtomic(p.string(), data)) {
            WorldError(log, p.string(), 0, "cannot be written");
            return false;
        }
    }
    return true;
}

// Levels named by exits, portals and script teleports that the world lacks.
void CheckDestinations(const std::map<int, std::string>& levels, const std::map<int, std::string>& names,
                       WorldLog& log) {
    for (const auto& [n, image] : levels) {
        // LevelLinks works on a loaded level and its events, so each image is loaded into the
        // globals again; by now they hold whatever was compiled last. names has an entry for each
        // level, because CompileWorld fills both maps together.
        if (!LoadLevelFromMemory(image.data(), image.size(), names.at(n))) continue;
        const std::string& file = names.at(n);
        for (const LevelLink& link : LevelLinks(gLevel, gLevelEvents))
            if (!levels.count(link.dest))
                WorldWarning(log, file, 0,
                             link.what + " leads to level " + std::to_string(link.dest) + ", which the world lacks");
    }
}

}  // namespace

bool CompileWorld(const std::string& srcDir, const std::string& outDir, WorldLog& log) {
    std::vector<std::pair<WorldFile, int>> sources;
    std::error_code ec;
    // Table files are optional: one that is absent is passed over and gets no output, so a folder
    // with just levels compiles too.
    for (WorldFile k : kTableFiles)
        if (fs::exists(fs::path(srcDir) / WorldSourceName(k), ec)) sources.push_back({k, 0});
    fs::path levelDir = fs::path(srcDir) / "levels";
    if (fs::is_directory(levelDir, ec)) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(levelDir, ec)) names.push_back(entry.path().filename().string());
        // A directory gives its entries in no set order, so sorting keeps the order of messages
        // the same from run to run. The order is by name, which puts level10.txt before
        // level2.txt.
        std::sort(names.begin(), names.end());
        for (const std::string& n : names) {
            WorldFile k;
            int level;
            // Files without the .txt ending are passed over quietly, while a .txt file with
            // another name is an error, so a misspelt level does not go missing unnoticed.
            if (n.size() < 4 || n.compare(n.size() - 4, 4, ".txt") != 0) continue;
            if (!WorldSourceKind("levels/" + n, k, level)) {
                WorldError(log, (levelDir / n).string(), 0, "a level file must be named level<number>.txt");
                continue;
            }
            sources.push_back({k, level});
        }
    }
    if (sources.empty()) {
        WorldError(log, srcDir, 0, "holds no world files (items.txt, levels/level1.txt, ...)");
        return false;
    }
    std::vector<std::pair<std::string, std::string>> outputs;
    std::map<int, std::string> levels, levelNames;
    for (auto& [kind, level] : sources) {
        std::string path = (fs::path(srcDir) / WorldSourceName(kind, level)).string();
        std::string text, image;
        // A file that fails is skipped and the loop goes on, so one run reports the errors of all
        // files. Nothing has been written yet; the images wait in outputs.
        if (!ReadText(path, text, log, path)) continue;
        if (!CompileWorldText(kind, path, text, image, log)) continue;
        if (kind == WorldFile::Level) {
            levels[level] = image;
            levelNames[level] = path;
        }
        outputs.push_back({WorldDataName(kind, level), image});
    }
    // Tests the whole log, so one bad file holds back the complete world. The destination check
    // comes after this because it needs all the levels, and as it only warns it cannot stop the
    // write.
    if (log.errors) return false;
    CheckDestinations(levels, levelNames, log);
    return WriteAll(outDir, outputs, log);
}

bool DecompileWorld(const std::string& dataDir, const std::string& outDir, WorldLog& log) {
    std::vector<std::pair<WorldFile, int>> files;
    std::error_code ec;
    for (WorldFile k : kTableFiles)
        if (fs::exists(fs::path(dataDir) / WorldDataName(k), ec)) files.push_back({k, 0});
    fs::path levelDir = fs::path(dataDir) / "LevelData";
    if (fs::is_directory(levelDir, ec)) {
        std::vector<int> numbers;
        for (const auto& entry : fs::directory_iterator(levelDir, ec)) {
            std::string n = entry.path().filename().string();
            int level;
            // Five characters of "Level" and four of ".dat" make 9, so more than 9 leaves room for
            // a number: "Level12.dat" gives "12". The name must also be exactly what LevelFileName
            // makes of that number, since the file is later opened under that name.
            if (n.size() > 9 && n.compare(0, 5, "Level") == 0 && n.compare(n.size() - 4, 4, ".dat") == 0 &&
                ParseInt(n.substr(5, n.size() - 9), -9999, 9999, level) && LevelFileName(level) == "LevelData/" + n)
                numbers.push_back(level);
        }
        std::sort(numbers.begin(), numbers.end());
        for (int n : numbers) files.push_back({WorldFile::Level, n});
    }
    if (files.empty()) {
        WorldError(log, dataDir, 0, "holds no data files (GameData/*.dat, LevelData/Level*.dat)");
        return false;
    }
    std::vector<std::pair<std::string, std::string>> outputs;
    for (auto& [kind, level] : files) {
        std::string path = (fs::path(dataDir) / WorldDataName(kind, level)).string();
        std::string image, text;
        if (!ReadText(path, image, log, path)) continue;
        if (!DecompileWorldImage(kind, path, image, text, log)) continue;
        outputs.push_back({WorldSourceName(kind, level), text});
    }
    // As in CompileWorld, nothing is written when any file failed, while warnings, such as a text
    // that compiles to other bytes, let the write go on.
    if (log.errors) return false;
    return WriteAll(outDir, outputs, log);
}
