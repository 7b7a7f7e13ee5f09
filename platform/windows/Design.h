#pragma once

#include "platform/core/Color.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

// A designed property: its framework name and its value. Designs are lists of
// these, applied in order by SetProperties.
using PropertyValue = std::variant<bool, std::int32_t, std::string, Color>;

struct Property {
    std::string name;
    PropertyValue value;
};

using PropertyList = std::vector<Property>;

// One row of a window's control table: the name under which the control is
// added to its window, its class and its designed properties.
struct ControlDesign {
    std::string name;
    std::string className;
    PropertyList properties;
};

// A design that names a property, a class, a control or an event that does
// not exist, or gives a value of the wrong kind.
class DesignError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Property values as the setters need them; a value of another kind is a
// DesignError naming the property.
bool BoolProperty(const Property& p);
std::int32_t IntProperty(const Property& p);
std::string TextProperty(const Property& p);
Color ColorProperty(const Property& p);

// Joins property lists: shared properties first, then the row's own, so a
// row can override what its window's controls have in common.
PropertyList operator+(PropertyList shared, const PropertyList& own);

// Applies a design. Every object that takes a design answers SetProperty
// with false for a name it does not know.
template <class T>
void SetProperties(T& object, const PropertyList& design)
{
    for (const Property& p : design) {
        if (!object.SetProperty(p))
            throw DesignError("unknown property " + p.name + " for " + object.ClassName());
    }
}
