#pragma once
// The command line of a front end: the options both share (help, version, the
// script-mode switch "-6days") and the ones it adds, parsed by QCommandLineParser.
// Arguments are bytes as the system gave them and come back unchanged.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/options/ProgramLanguage.h"

namespace korvel::options {

// What the front end does after parsing.
enum class Action { Run, Help, Version, Error };

class CommandLine {
public:
    // program: the name usage and messages give; arguments: what follows the options
    // on the usage line ("[FILE]").
    CommandLine(std::string program, std::string arguments);
    ~CommandLine();
    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;

    // An option of this front end's own; valueName empty: a switch.
    void AddOption(const std::vector<std::string>& names, const std::string& description,
                   const std::string& valueName = {});

    // Another description for a shared option, where this front end does otherwise.
    void Describe(const std::string& name, const std::string& description);

    // args: the program's own path first.
    Action Parse(const std::vector<std::string>& args);

    bool IsSet(const std::string& name) const;
    std::string Value(const std::string& name) const;
    const std::vector<std::string>& Positional() const { return positional_; }
    bool ScriptSwitch() const { return scriptSwitch_; }
    // What one quest may take (--script-timeout, --script-memory); 0: no limit.
    long long ScriptTimeoutMs() const { return scriptTimeoutMs_; }
    unsigned long long ScriptMemoryBytes() const { return scriptMemoryBytes_; }
    // The language of the program's own words: --lang's, else the locale's.
    Language ProgramLanguage() const { return language_ ? *language_ : LanguageOfEnvironment(); }

    // After Error: one line naming the fault and where help is.
    std::string ErrorLine() const;
    // The usage line and every option with its description.
    std::string Usage() const;
    // "PROGRAM VERSION".
    std::string VersionLine() const;
    // The first file names a folder (a host name, in the current folder when relative):
    // that is no file to load, and the front end says so.
    bool FileIsFolder() const;
    // What the start-up sequence takes: the program's path, the first file if any and
    // not a folder, and the switch when it was given.
    std::vector<std::string> StartupArguments() const;

private:
    template <class Number>
    bool ReadLimit(const char* name, double partsPerUnit, Number& parts);
    bool ReadLanguage();

    struct Parser;
    std::unique_ptr<Parser> parser_;
    std::string program_;
    std::string arguments_;
    std::string programPath_;
    std::vector<std::string> positional_;
    std::string error_;
    bool scriptSwitch_ = false;
    long long scriptTimeoutMs_ = 10000;
    unsigned long long scriptMemoryBytes_ = 1024ull << 20;
    std::optional<Language> language_;
};

}  // namespace korvel::options
