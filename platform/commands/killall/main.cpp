#include <iostream>
#include <string>

// The stand-in for the command that restarts the desktop's settings server
// after a settings change. Nothing here keeps such a server, and the capture
// tool writes PNG whatever the default says. So the one name that
// Pixelharvester passes is accepted and nothing is done, and any other name
// is refused. It never signals a process.

int main(int argc, char** argv)
{
    const std::string accepted = "SystemUIServer";
    if (argc == 2 && argv[1] == accepted)
        return 0;
    if (argc == 2)
        std::cerr << "killall: will not signal " << argv[1] << ": only " << accepted << " is accepted, and it needs no restart here\n";
    else
        std::cerr << "killall: usage: killall " << accepted << '\n';
    return 1;
}
