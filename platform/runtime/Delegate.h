#pragma once

#include "platform/core/Ref.h"

#include <functional>
#include <string>
#include <variant>

class Graphics;

// A method bound to its object, carrying the signature text by which events
// and menu handlers check that it fits them.
class Delegate {
public:
    using Plain = std::function<void()>;
    using Painter = std::function<void(Ref<Graphics>)>;
    using Command = std::function<bool()>;

    static constexpr const char* PlainSignature = "(  )";
    static constexpr const char* PainterSignature = "( Graphics )";
    static constexpr const char* CommandSignature = "(  ) as Boolean";

    Delegate() = default;
    explicit Delegate(Plain f) : m_function(std::move(f)) { }
    explicit Delegate(Painter f) : m_function(std::move(f)) { }
    explicit Delegate(Command f) : m_function(std::move(f)) { }

    bool IsNil() const { return std::holds_alternative<std::monostate>(m_function); }
    std::string Signature() const;

    // Each call requires the delegate to have the matching signature.
    void Invoke() const;
    void Invoke(Ref<Graphics> g) const;
    bool InvokeCommand() const;

private:
    std::variant<std::monostate, Plain, Painter, Command> m_function;
};

template <class T>
Delegate RuntimeCreateDelegate(T* object, void (T::*method)())
{
    return Delegate(Delegate::Plain([object, method] { (object->*method)(); }));
}

template <class T>
Delegate RuntimeCreateDelegate(T* object, void (T::*method)(Ref<Graphics>))
{
    return Delegate(Delegate::Painter([object, method](Ref<Graphics> g) { (object->*method)(std::move(g)); }));
}

template <class T>
Delegate RuntimeCreateDelegate(T* object, bool (T::*method)())
{
    return Delegate(Delegate::Command([object, method] { return (object->*method)(); }));
}
