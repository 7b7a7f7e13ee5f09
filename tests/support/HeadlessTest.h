#pragma once

#include "platform/headless/HeadlessBackend.h"
#include "platform/runtime/ClassTable.h"
#include "platform/runtime/FrameworkClasses.h"
#include "platform/runtime/Runtime.h"

#include <gtest/gtest.h>

// A test on the framework without a display: the runtime is started on the
// headless backend, with the framework's classes, before each test and
// ended after it.
class HeadlessTest : public testing::Test {
protected:
    void SetUp() override
    {
        auto backend = std::make_unique<HeadlessBackend>();
        m_backend = backend.get();
        RuntimeInit(std::move(backend));
        InitializeFrameworkClasses();
    }

    void TearDown() override
    {
        RuntimeExit();
        ClassTable::Release();
    }

    HeadlessBackend& Backend() { return *m_backend; }
    HeadlessDialogs& Dialogs() { return m_backend->Dialogs(); }
    const std::vector<std::string>& Messages() { return m_backend->Dialogs().Messages(); }

private:
    HeadlessBackend* m_backend = nullptr;
};
