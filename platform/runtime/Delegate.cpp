/*
 * Names which callable the variant holds and calls it by the matching Invoke.
 */
#include "platform/runtime/Delegate.h"

#include <stdexcept>

std::string Delegate::Signature() const
{
    if (std::holds_alternative<Plain>(m_function))
        return PlainSignature;
    if (std::holds_alternative<Painter>(m_function))
        return PainterSignature;
    if (std::holds_alternative<Command>(m_function))
        return CommandSignature;
    // A nil delegate yields an empty signature, which AddMenuHandler rejects.
    return {};
}

void Delegate::Invoke() const
{
    // std::get throws std::bad_variant_access when another kind is held.
    std::get<Plain>(m_function)();
}

void Delegate::Invoke(Ref<Graphics> g) const
{
    std::get<Painter>(m_function)(std::move(g));
}

bool Delegate::InvokeCommand() const
{
    return std::get<Command>(m_function)();
}
