#pragma once

#include <QObject>

#include <functional>
#include <utility>

// Runs what a Qt slot or event handler asks of the framework. Nothing may
// unwind into Qt: the framework dispatches handlers itself, and anything
// else that escapes is taken as an exception that nothing handled.
void GuardUserAction(const std::function<void()>& action) noexcept;

// Makes a widget or another object that its Qt parent owns and deletes with
// itself; the one place where an object is handed to that ownership.
// The parent is the constructor's last argument, as Qt's classes take it.
template <class T, class Parent, class... Args>
T* NewChild(Parent* parent, Args&&... args)
{
    return new T(std::forward<Args>(args)..., parent);
}
