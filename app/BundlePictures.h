#pragma once

#include "platform/core/Ref.h"

#include <string>

class Picture;

// A picture of the bundle's Resources folder, read from disk once: the first
// call that finds it keeps it for the life of the program, even when the
// file changes. A call that finds none (no Resources folder, a missing or
// unreadable file) keeps nothing, and the next call looks again.
class BundlePicture {
public:
    explicit BundlePicture(std::string fileName) : m_fileName(std::move(fileName)) { }

    Ref<Picture> Get();
    void Forget() { m_pic = nullptr; }

private:
    std::string m_fileName;
    Ref<Picture> m_pic;
};

// The logo of the promotion window, "twlogo.png"; nil when it cannot be read.
Ref<Picture> twlogo();
// The logo of the about window, "phv.jpg"; nil when it cannot be read.
Ref<Picture> phv();

// For tests: forgets both logos, so that the next call reads the bundle
// again, as a fresh start of the program does.
void ForgetBundlePictures();
