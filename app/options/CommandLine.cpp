/*
 * Turns a front end's raw argument bytes into settings and a single Action. The constructor
 * registers the shared options, the front end adds its own, and Parse then takes out the
 * script-mode switch, lets QCommandLineParser read the rest and checks the limits and the
 * language. What it finds stays in members that the getters, ErrorLine and StartupArguments read,
 * so options must be added before Parse and results asked for after it. Usage works from a
 * separate list of the options and needs no parsing.
 */
#include "app/options/CommandLine.h"

#include <QCommandLineParser>
#include <QStringList>

#include "base/FileName.h"
#include "base/Files.h"
#include "base/ScriptModeSwitch.h"

namespace korvel::options {
namespace {

// Latin-1 maps every byte to one character and back, so a name in any encoding
// passes through the parser unchanged.
QString In(const std::string& bytes) { return QString::fromLatin1(bytes.data(), qsizetype(bytes.size())); }
// Exact only for text that came through In: Latin-1 has no byte for a character above U+00FF.
std::string Out(const QString& text) { return text.toLatin1().toStdString(); }

QStringList In(const std::vector<std::string>& names) {
    QStringList list;
    for (const std::string& name : names) list << In(name);
    return list;
}

// "-h, --help FILE": one dash for a letter, two for a word.
std::string Spelling(const QCommandLineOption& option) {
    std::string text;
    for (const QString& name : option.names()) {
        if (!text.empty()) text += ", ";
        // The names h, ? and help give "-h, -?, --help".
        text += (name.size() == 1 ? "-" : "--") + Out(name);
    }
    if (!option.valueName().isEmpty()) text += " " + Out(option.valueName());
    return text;
}

std::string OptionLine(const std::string& spelling, const std::string& description) {
    const std::size_t column = 22;
    std::string line = "  " + spelling;
    // "  --lang LANG" is 13 characters and gets 9 spaces to reach column 22; "  --script-timeout
    // SECONDS" is 26, already past it, and gets two.
    line += line.size() < column ? std::string(column - line.size(), ' ') : std::string("  ");
    return line + description + "\n";
}

}  // namespace

// Defined here so that the header needs no Qt. The parser keeps its own copy of each option, so a
// change in the list shows in Usage alone.
struct CommandLine::Parser {
    QCommandLineParser qt;
    std::vector<QCommandLineOption> options;  // in the order usage lists them
};

CommandLine::CommandLine(std::string program, std::string arguments)
    : parser_(std::make_unique<Parser>()), program_(std::move(program)), arguments_(std::move(arguments)) {
    // "-hv" reads as -h and -v; a long name needs two dashes.
    parser_->qt.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    AddOption({"h", "?", "help"}, "print this help and exit");
    AddOption({"v", "version"}, "print the version and exit");
    AddOption({"script-timeout"},
              "stop a script that runs longer than SECONDS without returning (default 10; 0: never)",
              "SECONDS");
    AddOption({"script-memory"}, "let the scripts hold MB megabytes at most (default 1024; 0: no limit)",
              "MB");
    AddOption({"lang"}, "the program's own words in LANG: ru or en (default: Russian where the locale is)",
              "LANG");
    AddOption({"transcript"},
              "write the game's text, what the player did and what the page said, to the end of FILE "
              "as play goes on (UTF-8)",
              "FILE");
    AddOption({"sandbox"},
              "run quests without starting programs or loading C code or compiled chunks, their "
              "files only in the quest's folder (where their saves go)");
    AddOption({"trust"},
              "open files from the desktop or dropped on the window without the sandbox, without "
              "asking (--sandbox wins over it)");
}

// Must stand where Parser is complete, since unique_ptr deletes it here.
CommandLine::~CommandLine() = default;

void CommandLine::AddOption(const std::vector<std::string>& names, const std::string& description,
                            const std::string& valueName) {
    QCommandLineOption option(In(names), In(description), In(valueName));
    parser_->qt.addOption(option);
    parser_->options.push_back(option);
}

void CommandLine::Describe(const std::string& name, const std::string& description) {
    // A name that no option has changes nothing.
    for (QCommandLineOption& option : parser_->options)
        if (option.names().contains(In(name))) option.setDescription(In(description));
}

// Meant to be called once: positional_ is appended to, not cleared.
Action CommandLine::Parse(const std::vector<std::string>& args) {
    QStringList rest;
    // Matched whole and exactly, apart from the parser, which would read a single dash
    // as a row of one-letter options.
    for (std::size_t i = 0; i < args.size(); ++i) {
        // The first element stays in the list whatever it is, because the parser skips it as the
        // program's name.
        if (i > 0 && args[i] == kScriptModeSwitch) scriptSwitch_ = true; else rest << In(args[i]);
    }
    if (!args.empty()) programPath_ = args[0];
    if (!args.empty() && args[0] == kScriptModeSwitch) scriptSwitch_ = true;
    // With no arguments at all the parser still needs a program name to skip.
    if (rest.isEmpty()) rest << In(program_);
    // parse, unlike process, reports a failure instead of printing it and ending the program, so
    // the front end chooses the exit status.
    if (!parser_->qt.parse(rest)) {
        error_ = Out(parser_->qt.errorText());
        return Action::Error;
    }
    for (const QString& p : parser_->qt.positionalArguments()) positional_.push_back(Out(p));
    // Stops at the first bad value, whose message is the one ErrorLine shows. Seconds become
    // milliseconds, megabytes become bytes.
    if (!ReadLimit("script-timeout", 1000, scriptTimeoutMs_) ||
        !ReadLimit("script-memory", 1 << 20, scriptMemoryBytes_) || !ReadLanguage())
        return Action::Error;
    // Looked at only after the values are checked, so a bad --lang beside --help is still an
    // error. Help wins over version.
    if (parser_->qt.isSet(QStringLiteral("help"))) return Action::Help;
    if (parser_->qt.isSet(QStringLiteral("version"))) return Action::Version;
    return Action::Run;
}

// A limit given as a number of units (fractions allowed), in the unit's parts.
template <class Number>
bool CommandLine::ReadLimit(const char* name, double partsPerUnit, Number& parts) {
    // An option not given leaves the default the member was initialised with.
    if (!parser_->qt.isSet(QString::fromLatin1(name))) return true;
    const QString given = parser_->qt.value(QString::fromLatin1(name));
    bool ok = false;
    const double units = given.toDouble(&ok);
    // 9e18 lies just under 2^63 (about 9.22e18), so a product up to it fits the signed 64-bit
    // milliseconds. For example, 2.5 seconds gives 2500.
    if (!ok || units < 0 || units * partsPerUnit > 9e18) {
        error_ = "--" + std::string(name) + " takes a number of 0 or more, not \"" + Out(given) + "\".";
        return false;
    }
    parts = static_cast<Number>(units * partsPerUnit);
    return true;
}

bool CommandLine::ReadLanguage() {
    if (!parser_->qt.isSet(QStringLiteral("lang"))) return true;
    const std::string given = Out(parser_->qt.value(QStringLiteral("lang")));
    // Stays empty for an unknown name, which is what makes this fail.
    language_ = LanguageNamed(given);
    if (!language_) error_ = "--lang takes ru or en, not \"" + given + "\".";
    return language_.has_value();
}

bool CommandLine::IsSet(const std::string& name) const { return parser_->qt.isSet(In(name)); }

// Empty when the option was not given; the last value when it was given more than once.
std::string CommandLine::Value(const std::string& name) const { return Out(parser_->qt.value(In(name))); }

std::string CommandLine::ErrorLine() const {
    // The messages in error_ bring their own full stop, so the hint can follow directly.
    return program_ + ": " + error_ + " Try \"" + program_ + " --help\".";
}

std::string CommandLine::Usage() const {
    std::string text = "usage: " + program_ + " [OPTION]... " + arguments_ + "\n\noptions:\n";
    for (const QCommandLineOption& option : parser_->options)
        text += OptionLine(Spelling(option), Out(option.description()));
    // Parse handles this switch itself, so it is not in the options list and its line is added by
    // hand.
    text += OptionLine(kScriptModeSwitch, "script mode at start (a file loaded sets it anew)");
    return text;
}

// The two literals join at compile time, so KORVEL_VERSION has to be a string literal.
std::string CommandLine::VersionLine() const { return program_ + " " KORVEL_VERSION; }

bool CommandLine::FileIsFolder() const {
    return !positional_.empty() && FolderExists(SystemPath::FromHost(positional_.front()));
}

std::vector<std::string> CommandLine::StartupArguments() const {
    std::vector<std::string> args{programPath_};
    // Files after the first are ignored. The switch goes last wherever it stood on the command
    // line.
    if (!positional_.empty() && !FileIsFolder()) args.push_back(positional_.front());
    if (scriptSwitch_) args.push_back(kScriptModeSwitch);
    return args;
}

}  // namespace korvel::options
