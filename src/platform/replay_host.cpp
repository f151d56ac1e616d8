/*
 * Drives the program from a script in place of keyboard, mouse and screen. ParseReplay turns the
 * text into commands, and Poll starts at most one of them per call, after key releases, typed
 * characters and waits left from earlier calls. Present counts frames and keeps a copy of the
 * front surface, from which shots are written as PNG at once or some frames later. Frames, sounds,
 * tunes and texts go to the trace, and the replay ends by throwing HostQuit.
 */
#include "platform/replay_host.h"

#include <png.h>

#include <cstring>
#include <sstream>

#include "platform/keys.h"

namespace {

// Cutting '\r' as well lets scripts with CRLF line ends parse like others.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// "Ctrl+F" gives the codes 0x11 and 0x46. After a false result keys may still hold the parts read
// before the unknown one.
bool ParseChord(const std::string& word, std::vector<int>& keys) {
    keys.clear();
    // Every part of a chord names a key: "Ctrl+" or "Ctrl++F" is a typo.
    if (word.empty() || word.front() == '+' || word.back() == '+' || word.find("++") != std::string::npos)
        return false;
    std::stringstream parts(word);
    std::string name;
    while (std::getline(parts, name, '+')) {
        int vk = KeyFromName(name);
        if (!vk) return false;
        keys.push_back(vk);
    }
    return !keys.empty();
}

// The whole word must be a number: "12x" stops at the x and fails. A value too big for long comes
// back from strtol as the largest long, which the range test then refuses. out is written even on
// failure.
bool ParseInt(const std::string& word, long lo, long hi, long& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    out = std::strtol(word.c_str(), &end, 10);
    return *end == '\0' && out >= lo && out <= hi;
}

// Backslashes are escaped along with quotes, so a quote inside the text can be told from the
// closing one.
std::string Quote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

// Stops at the first bad line and names it in error; out then holds the commands before that line.
bool ParseReplay(const std::string& script, std::vector<ReplayCommand>& out, std::string& error) {
    out.clear();
    std::stringstream in(script);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = raw;
        // '#' starts a comment, except inside the text of a type command.
        std::string first = Trim(line);
        // Searching back from position 0 makes this a starts-with test, and the trimmed copy lets
        // an indented type line pass too.
        if (first.rfind("type ", 0) != 0) {
            if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        }
        line = Trim(line);
        if (line.empty()) continue;
        std::stringstream words(line);
        std::string cmd;
        words >> cmd;
        std::vector<std::string> args;
        for (std::string w; words >> w;) args.push_back(w);
        ReplayCommand c;
        c.line = lineNo;
        auto fail = [&](const std::string& what) {
            error = "line " + std::to_string(lineNo) + ": " + what;
            return false;
        };
        if (cmd == "down" || cmd == "up" || cmd == "press") {
            c.kind = cmd == "down" ? ReplayCommand::kDown : cmd == "up" ? ReplayCommand::kUp : ReplayCommand::kPress;
            if (args.size() != 1) return fail(cmd + " takes one key");
            if (!ParseChord(args[0], c.keys)) return fail("unknown key '" + args[0] + "'");
        } else if (cmd == "click" || cmd == "rclick" || cmd == "move") {
            c.kind = cmd == "click" ? ReplayCommand::kClick : cmd == "rclick" ? ReplayCommand::kRClick : ReplayCommand::kMove;
            long x = 0, y = 0;
            if (args.size() != 2 || !ParseInt(args[0], 0, 639, x) || !ParseInt(args[1], 0, 479, y))
                return fail(cmd + " takes X Y within 0..639 and 0..479");
            c.x = static_cast<int>(x);
            c.y = static_cast<int>(y);
        } else if (cmd == "type") {
            c.kind = ReplayCommand::kType;
            // The text is cut from the raw line so that its blanks and '#' survive. 4 passes the
            // word and 1 more the blank after it, so "type  a" with two blanks types " a".
            size_t at = raw.find("type") + 4;
            c.text = at < raw.size() ? raw.substr(at + 1) : std::string();
            while (!c.text.empty() && (c.text.back() == '\r' || c.text.back() == '\n')) c.text.pop_back();
            // Trying each character now reports a bad one with its line; ApplyNext would drop it
            // silently.
            for (char ch : c.text) {
                int vk;
                bool shift;
                if (!KeyForChar(ch, vk, shift)) return fail(std::string("no key types '") + ch + "'");
            }
        } else if (cmd == "wait") {
            c.kind = ReplayCommand::kWait;
            long ms = 0;
            if (args.size() != 1 || !ParseInt(args[0], 0, 86400000, ms)) return fail("wait takes milliseconds");
            c.ms = static_cast<uint32_t>(ms);
        } else if (cmd == "shot") {
            c.kind = ReplayCommand::kShot;
            if (args.size() < 1 || args.size() > 2) return fail("shot takes a name and perhaps a number of frames");
            // Stays 0 when no number is given, which ApplyNext takes as a shot at once; a given
            // number is at least 1.
            long frames = 0;
            if (args.size() == 2 && !ParseInt(args[1], 1, 1000, frames)) return fail("shot frames are 1..1000");
            c.frames = static_cast<int>(frames);
            // The name becomes part of a file path in WriteShot, so '/' and '.' are refused. The
            // cast is needed because isalnum is undefined for negative values.
            for (char ch : args[0])
                if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '-' || ch == '_'))
                    return fail("shot names use letters, digits, '-' and '_'");
            c.text = args[0];
        } else if (cmd == "quit") {
            c.kind = ReplayCommand::kQuit;
            if (!args.empty()) return fail("quit takes nothing");
        } else {
            return fail("unknown replay command '" + cmd + "'");
        }
        out.push_back(std::move(c));
    }
    return true;
}

// Gives a shot taken before the first Present a picture to write.
ReplayHost::ReplayHost() { CreateSurface(visible_, 640, 480); }

ReplayHost::~ReplayHost() {
    if (trace_) std::fclose(trace_);
}

void ReplayHost::SetCommands(std::vector<ReplayCommand> commands) {
    commands_ = std::move(commands);
    next_ = 0;
    shotsLeft_ = 0;
    // shotsLeft_ counts the shots not yet reached. Present relies on it to decide whether to copy
    // the frame, so whatever changes the list must keep it right.
    for (const ReplayCommand& c : commands_) shotsLeft_ += c.kind == ReplayCommand::kShot;
}

// next_ stays where it is, so commands can be added while a replay is running.
void ReplayHost::AppendCommands(const std::vector<ReplayCommand>& commands) {
    for (const ReplayCommand& c : commands) {
        commands_.push_back(c);
        shotsLeft_ += c.kind == ReplayCommand::kShot;
    }
}

bool ReplayHost::LoadScript(const std::string& script, std::string& error) {
    // Parsing into a local list leaves the current commands in place when the script has an error.
    std::vector<ReplayCommand> cmds;
    if (!ParseReplay(script, cmds, error)) return false;
    SetCommands(std::move(cmds));
    return true;
}

bool ReplayHost::OpenTrace(const std::string& path) {
    if (trace_) std::fclose(trace_);
    // Mode "w" empties an existing file. If opening fails, trace_ is null and only keepTrace_ can
    // keep tracing on.
    trace_ = std::fopen(path.c_str(), "w");
    return trace_ != nullptr;
}

bool ReplayHost::Tracing() const { return trace_ || keepTrace_; }

void ReplayHost::Trace(const std::string& line) {
    if (trace_) {
        std::fputs(line.c_str(), trace_);
        std::fputc('\n', trace_);
    }
    if (keepTrace_) traceLines_.push_back(line);
}

void ReplayHost::Present(const Surface& front) {
    // The copy is what a later shot writes; with no shot to come, nothing
    // will look at it.
    if (!shotFramesOnly_ || shotsLeft_ > 0 || !laterShots_.empty()) {
        // The memcpy below takes its length from front, so the copy must have the same size first.
        if (visible_.w != front.w || visible_.h != front.h) CreateSurface(visible_, front.w, front.h);
        std::memcpy(visible_.pixels.data(), front.pixels.data(), front.pixels.size() * sizeof(uint16_t));
    }
    ++frames_;
    presentedSincePoll_ = true;
    if (Tracing()) Trace("frame " + std::to_string(frames_));
    // Runs after the copy, so a shot due now shows this frame. k stays put after an erase because
    // the next entry moves into its place; two shots due at one frame are both written.
    for (size_t k = 0; k < laterShots_.size();)
        if (laterShots_[k].first == frames_) {
            WriteShot(laterShots_[k].second);
            laterShots_.erase(laterShots_.begin() + static_cast<long>(k));
        } else {
            ++k;
        }
}

void ReplayHost::Poll() {
    clock_ += 1;
    // Read before the flag is cleared: idle means no frame was presented since the poll before.
    const bool idle = !presentedSincePoll_;
    presentedSincePoll_ = false;
    // Releases take a poll of their own, ahead of everything else. That way the game sees a key up
    // between two presses, and typing "aa" reads as down, up, down, up.
    if (!pendingUps_.empty()) {
        for (int vk : pendingUps_) keys_[static_cast<size_t>(vk)] = false;
        pendingUps_.clear();
        return;
    }
    if (!typed_.empty()) {
        TypeNext();
        return;
    }    if (waiting_) {
        if (clock_ < waitUntil_) {
            // A screen at rest draws nothing; skip ahead so long waits cost little.
            if (idle) clock_ += std::min<uint32_t>(waitUntil_ - clock_, 9);
            return;
        }
        waiting_ = false;
    }
    ApplyNext();
}

void ReplayHost::ApplyNext() {
    // OutOfCommands gets a chance to supply more, so the length is tested again before quitting.
    if (next_ >= commands_.size()) OutOfCommands();
    if (next_ >= commands_.size()) throw HostQuit{};
    // Taken only after that call, since appending can move the vector's storage and leave a
    // reference dangling.
    const ReplayCommand& c = commands_[next_++];
    switch (c.kind) {
        case ReplayCommand::kDown:
            for (int vk : c.keys) keys_[static_cast<size_t>(vk)] = true;
            break;
        case ReplayCommand::kUp:
            for (int vk : c.keys) keys_[static_cast<size_t>(vk)] = false;
            break;
        case ReplayCommand::kPress:
            for (int vk : c.keys) {
                keys_[static_cast<size_t>(vk)] = true;
                // Queued here, the key goes up at the next poll; a kDown key instead stays down
                // until a kUp.
                pendingUps_.push_back(vk);
            }
            break;
        case ReplayCommand::kClick:
        case ReplayCommand::kRClick: {
            // Position and button change within one poll, so a loop that sees the button down also
            // reads this position.
            mouseX_ = c.x;
            mouseY_ = c.y;
            int button = c.kind == ReplayCommand::kClick ? kVkLButton : kVkRButton;
            keys_[static_cast<size_t>(button)] = true;
            pendingUps_.push_back(button);
            break;
        }
        case ReplayCommand::kMove:
            mouseX_ = c.x;
            mouseY_ = c.y;
            break;
        case ReplayCommand::kType:
            for (char ch : c.text) {
                int vk;
                bool shift;
                if (KeyForChar(ch, vk, shift)) typed_.emplace_back(vk, shift);
            }
            // The first character goes down in this same poll, the others at later ones. Empty
            // text just uses up the poll.
            if (!typed_.empty()) TypeNext();
            break;
        case ReplayCommand::kWait:
            waiting_ = true;
            waitUntil_ = clock_ + c.ms;
            break;
        case ReplayCommand::kShot:
            --shotsLeft_;
            if (c.frames > 0)
                laterShots_.emplace_back(frames_ + c.frames, c.text);
            else
                WriteShot(c.text);
            break;
        case ReplayCommand::kQuit:
            throw HostQuit{};
    }
}

void ReplayHost::TypeNext() {
    // Each character: its keys down at one poll, up at the next.
    auto [vk, shift] = typed_.front();
    // vk and shift are copies, so the entry can go before they are used.
    typed_.erase(typed_.begin());
    keys_[static_cast<size_t>(vk)] = true;
    pendingUps_.push_back(vk);
    if (shift) {
        keys_[kVkShift] = true;
        pendingUps_.push_back(kVkShift);
    }
}

bool ReplayHost::KeyDown(int vk) const {
    if (vk <= 0 || vk >= 256) return false;
    return keys_[static_cast<size_t>(vk)];
}

// Writes the last frame Present copied, not what is being drawn now. A failure is only reported,
// and the replay goes on.
void ReplayHost::WriteShot(const std::string& name) {
    std::string path = shotsDir_ + "/" + name + ".png";
    if (!WriteSurfacePng(visible_, path)) std::fprintf(stderr, "morvaine: cannot write shot %s\n", path.c_str());
}

void ReplayHost::PlayWave(const std::string&, const std::string& name) {
    if (Tracing()) Trace("sound " + name);
}

bool ReplayHost::TuneOpen(const std::string&, const std::string& name) {
    // A second tune is refused until TuneClose, as on a single device.
    if (tuneOpen_) return false;
    tuneOpen_ = true;
    tuneName_ = name;
    // Drops the extension PlayTune added: "Music/Ostrel-tune3.MID" is traced as
    // "Music/Ostrel-tune3".
    if (tuneName_.size() > 4 && tuneName_.compare(tuneName_.size() - 4, 4, ".MID") == 0) tuneName_.resize(tuneName_.size() - 4);
    return true;
}

bool ReplayHost::TunePlay() {
    if (!tuneOpen_) return false;
    if (Tracing()) Trace("tune " + tuneName_);
    return true;
}

bool ReplayHost::TuneStop() {
    if (!tuneOpen_) return false;
    if (Tracing()) Trace("tune stop");
    return true;
}

bool ReplayHost::TuneClose() {
    if (!tuneOpen_) return false;
    tuneOpen_ = false;
    return true;
}

void ReplayHost::SystemMessage(const std::string& caption, const std::string& text) {
    std::fprintf(stderr, "morvaine: %s: %s\n", caption.c_str(), text.c_str());
}

void ReplayHost::TraceText(int x, int y, const std::string& text) {
    if (Tracing()) Trace("text " + std::to_string(x) + " " + std::to_string(y) + " " + Quote(text));
}

bool WriteSurfacePng(const Surface& s, const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by jumping back to this setjmp, so they share the cleanup for failed
    // creation.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(s.w), static_cast<png_uint_32>(s.h), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // One row buffer serves the whole picture, with three bytes per pixel to match the 8-bit RGB
    // header.
    std::vector<uint8_t> row(static_cast<size_t>(s.w) * 3);
    for (int y = 0; y < s.h; ++y) {
        for (int x = 0; x < s.w; ++x)
            NativeToRgb(s.pixels[static_cast<size_t>(y) * s.w + x], row[3 * x], row[3 * x + 1], row[3 * x + 2]);
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may fail to reach the disk only now, so both results count. fclose stands
    // first in the && so that it runs even after a failed flush.
    bool ok = std::fflush(f) == 0;
    return std::fclose(f) == 0 && ok;
}
