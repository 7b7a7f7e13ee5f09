#pragma once

#include "platform/runtime/ClassTable.h"
#include "platform/runtime/FrameworkClasses.h"
#include "platform/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <memory>

// A test of the framework on one backend: the runtime is started on it, with
// the framework's classes, before each test and ended after it.
template <class B>
class BackendTest : public testing::Test {
protected:
    void SetUp() override
    {
        auto backend = std::make_unique<B>();
        m_backend = backend.get();
        RuntimeInit(std::move(backend));
        InitializeFrameworkClasses();
    }

    void TearDown() override
    {
        RuntimeExit();
        ClassTable::Release();
    }

    B& Backend() { return *m_backend; }

private:
    B* m_backend = nullptr;
};
