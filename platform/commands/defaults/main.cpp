#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

// The settings command, for the one default that Pixelharvester sets: that
// the capture tool writes PNG. It is kept in the user's config folder.
//
//   defaults write com.apple.screencapture type png
//   defaults read com.apple.screencapture type

namespace {

const std::string Domain = "com.apple.screencapture";
const std::string Key = "type";
const std::string Value = "png";
const std::string Usage = "usage: defaults write " + Domain + " " + Key + " " + Value + " | defaults read " + Domain + " " + Key;
const std::string StoredLine = Key + "=" + Value;

int Fail(const std::string& message)
{
    std::cerr << "defaults: " << message << '\n';
    return 1;
}

// The file that records the default, under $XDG_CONFIG_HOME or else
// $HOME/.config; empty when neither is set.
std::filesystem::path StoreFile()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::filesystem::path folder;
    if (config && *config == '/') {
        folder = config;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home)
            return {};
        folder = std::filesystem::path(home) / ".config";
    }
    return folder / "pixelharvester" / "screencapture.conf";
}

// Names the first word that is not the domain or the key, or is empty.
std::string CheckDomainAndKey(const std::string& domain, const std::string& key)
{
    if (domain != Domain)
        return "unknown domain " + domain + ": only " + Domain + " is kept";
    if (key != Key)
        return "unknown key " + key + " in " + Domain + ": only " + Key + " is kept";
    return {};
}

int Write(const std::string& value)
{
    if (value != Value)
        return Fail("cannot set " + Key + " to " + value + ": the capture tool writes " + Value + " only");
    const std::filesystem::path file = StoreFile();
    if (file.empty())
        return Fail("cannot find the config folder: neither XDG_CONFIG_HOME nor HOME is set");

    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error)
        return Fail("cannot create " + file.parent_path().string() + ": " + error.message());
    // Written beside and renamed over, so that a reader never sees half a file.
    const std::filesystem::path beside = file.string() + ".new";
    {
        std::ofstream out(beside, std::ios::trunc);
        out << StoredLine << '\n';
        out.close();
        if (!out) {
            const int cause = errno;
            std::filesystem::remove(beside, error);
            return Fail("cannot write " + file.string() + ": " + std::strerror(cause));
        }
    }
    if (std::rename(beside.c_str(), file.c_str()) != 0) {
        const int cause = errno;
        std::filesystem::remove(beside, error);
        return Fail("cannot write " + file.string() + ": " + std::strerror(cause));
    }
    return 0;
}

int Read()
{
    const std::filesystem::path file = StoreFile();
    std::ifstream in(file);
    std::string line;
    if (!in || !std::getline(in, line) || line != StoredLine)
        return Fail("no value is recorded for " + Key + " in " + Domain);
    std::cout << Value << '\n';
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() == 4 && arguments[0] == "write") {
        if (const std::string problem = CheckDomainAndKey(arguments[1], arguments[2]); !problem.empty())
            return Fail(problem);
        return Write(arguments[3]);
    }
    if (arguments.size() == 3 && arguments[0] == "read") {
        if (const std::string problem = CheckDomainAndKey(arguments[1], arguments[2]); !problem.empty())
            return Fail(problem);
        return Read();
    }
    return Fail(Usage);
}
