/*
 * Turns the program's arguments into a CliOptions, or into the text to print instead of playing.
 * ParseArgs first takes out the two switches meant for tests, then lets options::CommandLine read
 * the rest and checks that one or two positional names are left. An outcome other than Run puts
 * its message in text and returns before the main fields are filled, so a caller may rely on file,
 * script and the like only after Run. On Run the program folder is settled before startup[0],
 * which is built from it.
 */
#include "app/cli/CliArgs.h"

#include "base/PathParts.h"

namespace korvel::cli {
namespace {

// File names are joined straight on to the result, as startup[0] is below. "/opt/k" becomes
// "/opt/k/", "/opt/k/" stays as it is and an empty name becomes "/". The empty test comes first
// because back() on an empty string is undefined.
std::string WithTrailingSlash(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

// Goes out as it stands after the usage line, so its line breaks and columns are what the player
// sees. It is a raw string: quotes and backslashes need no escaping, but a closing parenthesis
// directly followed by a double quote would end it early. Nothing derives this text from the code,
// so a changed command has to be changed here by hand too.
const char kHelpText[] = R"(Loads FILE as the player window would (intro page, then the file: a .pua quest in
quest mode, anything else in script mode), then runs commands, one a line, from
SCRIPT or standard input. On a terminal it is interactive: the page is shown as
text with numbered links after each command, and a number alone clicks that link.
DIR is the program's folder (intro/ and modules/); by default the executable's
folder, or ../share/korvel/ beside it when only that holds the intro page.

Commands (the rest of the line after the command word is its text, taken as bytes
in the quest's code page, Windows-1251; a command word with "%" after it, as in
"click% a%0D%0Ab", takes each %XX of its text as the byte XX, for a text with a line
break in it, as --record writes one):
  click TEXT        follow a link whose target is TEXT (a label, or ":" and Lua code)
  continue          the intro page's continue link (back from the menu to the game)
  menu              Esc: the intro page over the game
  restart           Ctrl+R: load the current quest again
  open [PATH]       load PATH, as a file dropped on the window (relative to the
                    running game's folder); without PATH, Ctrl+O (the open dialog
                    takes an answer)
  tick [N]          N ticks of the game's periodic timer (default 1); none while no
                    game runs. There is no timer besides this.
  answer [TEXT]     queue the answer of the next dialog: an input box returns TEXT
                    (with no answer queued it returns its default), the open dialog
                    opens TEXT (empty TEXT or no answer: cancelled), a Yes/No box
                    takes "yes" as Yes and anything else as No (no answer: No)
  lua CODE          run CODE as a Lua chunk; its error goes to standard error
  seed N            the seed of the game's chance (rnd, math.random) from now on, N
                    from 0 to 4294967295; at the script's head, before start-up.
                    Without one the seed comes from the clock; --record writes it
  get NAME          print the global NAME as text
  dump              print the page's HTML as it is, then a line "-- end --"
  text              print the page as plain text
  expect TEXT       check that the page's plain text contains TEXT
  expect-not TEXT   check that it does not
  expect-commandline visible|hidden
                    check whether the command line below the page is shown
  enter [TEXT]      Enter in the command line with TEXT typed
  field [TEXT]      the page's input field (script mode) gets TEXT as its value
                    and Enter is released in it; after a submission in script
                    mode the Tab that moves into the new, empty field is released
                    there too
  key KEY           a key released with nothing focused (the quest's key hook)
  fieldkey KEY      a key released in the page's input field with its current
                    value (what field, Up, Down or the new field left in it):
                    Up and Down walk the field's history, Enter submits
  gesture X,Y X,Y ...
                    the right button pressed at the first point, the mouse moved
                    to each point after it, released at the last (screen pixels)
  undo, redo        take the last move back (the quest loaded again and the moves
                    before it played unseen), or give it back
  # ...             a comment; blank lines are ignored too

A journal (what --record and the window's autosave write) holds these lines too,
before the action they belong to: clock MS or clock +MS, with *N for N readings in
a row (the clock as os.time, os.date and os.clock read it), ran STATUS (what
os.execute answered), output TEXT (what io.popen read), file -NAME or file% +NAME
and the bytes (what a file held before the game first changed it); and after it
digest HEX, the page's digest: a page that differs stops the script there, naming
its line, with status 1.

KEY: a letter A-Z, a digit 0-9, Num0-Num9, F1-F12, Space, Esc, Tab, Enter,
Backspace, Delete, Insert, Home, End, PageUp, PageDown, Left, Up, Right, Down,
Shift, Ctrl (any letter case), or a virtual-key code in decimal with two digits
at least, 01 to 255 ("7" is the key 7, "07" the code 7).

Plain text: text of the page, <br> and block elements as line breaks, scripts and
styles left out, character entities decoded, no-break spaces as blanks.

With --record, every action the script takes is written to FILE as a journal of these
commands, as the window records a session (answers before the action whose dialog
took them, runs of ticks as one "tick N"): played again, it records the same file.

With --transcript, the game's text for reading goes to the end of FILE as it is
played: a line "> " and what the player did (a link's text, the text entered, a
field's value, [key NAME] or [gesture LETTERS] when the page answered them, [menu],
[restart], [open PATH], [lua CODE]), then what the page says after it: only its new
text when the page grew, else the whole page.

After a script the page is printed as "dump" prints it. Error boxes print
"error: MESSAGE" on standard error. Exit status: 0; 1 when an expect failed (each
failure names its line) or a journal's page differed; 2 when the script has an error (unknown command, bad
arguments, an unknown key, a malformed gesture: each is reported with its line
number and nothing is run) or the command line is wrong.

Keys released with Alt held and F10 reach no key hook in the window (they are
system keys there); key and fieldkey release what they are given.
)";

}  // namespace

options::Action ParseArgs(const std::vector<std::string>& args, CliOptions& parsed, std::string& text) {
    options::CommandLine line("korvel-cli", "FILE [SCRIPT]");
    line.AddOption({"program-dir"}, "the program's folder (intro/ and modules/)", "DIR");
    line.AddOption({"record"}, "record the actions as a korvel-cli script in FILE", "FILE");
    std::vector<std::string> rest;
    for (const std::string& arg : args) {
        // args[0] is the program's own path and goes to rest unread, as rest is empty for the
        // first argument only. The two test switches are held back from line, which is not told of
        // them. For {"korvel-cli", "--game-process", "a.pua"} rest becomes {"korvel-cli", "a.pua"}
        // and gameProcess is true.
        if (rest.empty()) rest.push_back(arg);
        else if (arg == kTestEscapesSwitch) parsed.testEscapes = true;
        else if (arg == kGameProcessSwitch) parsed.gameProcess = true;
        else rest.push_back(arg);
    }
    // Words an option that is not added here. "sandbox" and "transcript", read further down, are
    // not added here either, so all three have to come with CommandLine itself.
    line.Describe("trust", "taken for the window's sake and does nothing: korvel-cli asks nothing and opens "
                           "every file without the sandbox unless --sandbox");
    options::Action action = line.Parse(rest);
    const std::vector<std::string>& positional = line.Positional();
    // The count of names is this program's own rule: one is the file, two are file and script, and
    // none or more than two turn Run into Error. Reading positional[0] below relies on this check.
    if (action == options::Action::Run && (positional.empty() || positional.size() > 2)) {
        text = "korvel-cli: " + std::string(positional.empty() ? "no file to load." : "too many arguments.") +
               " Try \"korvel-cli --help\".";
        return options::Action::Error;
    }
    // A wrong count has already returned above, so ErrorLine() does not overwrite that message. At
    // most one of these three tests holds.
    if (action == options::Action::Error) text = line.ErrorLine();
    if (action == options::Action::Help) text = line.Usage() + "\n" + kHelpText;
    if (action == options::Action::Version) text = line.VersionLine() + "\n";
    if (action != options::Action::Run) return action;
    parsed.file = positional[0];
    if (positional.size() == 2) parsed.script = positional[1];
    // A folder given by hand gets its slash here. ProgramDir()'s result is used unchanged, so it
    // must end in one already for the join with "korvel-cli" to work.
    parsed.programDir = line.IsSet("program-dir") ? WithTrailingSlash(line.Value("program-dir")) : ProgramDir();
    parsed.startup = line.StartupArguments();
    parsed.limits.time = std::chrono::milliseconds(line.ScriptTimeoutMs());
    parsed.limits.memory = static_cast<std::size_t>(line.ScriptMemoryBytes());
    parsed.sandbox = line.IsSet("sandbox");
    if (line.IsSet("record")) parsed.record = line.Value("record");
    if (line.IsSet("transcript")) parsed.transcript = line.Value("transcript");
    parsed.language = line.ProgramLanguage();
    // Has to come after both assignments above: startup needs at least one element and programDir
    // must be final. With programDir "/opt/k/" element 0 becomes "/opt/k/korvel-cli", whatever
    // path the program was started by.
    parsed.startup[0] = parsed.programDir + "korvel-cli";
    return action;
}

}  // namespace korvel::cli
