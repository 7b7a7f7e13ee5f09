/*
 * Reads a design Property's value as a given type, throwing DesignError that names the property
 * and the kind wanted, and joins property lists.
 */
#include "platform/windows/Design.h"

namespace {
template <class V>
V Get(const Property& p, const char* kind)
{
    if (const V* v = std::get_if<V>(&p.value))
        return *v;
    // An IntProperty on a property "Left" holding text throws "property Left needs a number".
    throw DesignError("property " + p.name + " needs " + kind);
}
}

bool BoolProperty(const Property& p)
{
    return Get<bool>(p, "True or False");
}

std::int32_t IntProperty(const Property& p)
{
    return Get<std::int32_t>(p, "a number");
}

std::string TextProperty(const Property& p)
{
    return Get<std::string>(p, "a text");
}

Color ColorProperty(const Property& p)
{
    return Get<Color>(p, "a colour");
}

PropertyList operator+(PropertyList shared, const PropertyList& own)
{
    // The shared list comes first and the own entries follow it.
    shared.insert(shared.end(), own.begin(), own.end());
    return shared;
}
