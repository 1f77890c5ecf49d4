#pragma once
// Colours in the program's XML files: an element with the int attributes Red, Green and Blue,
// each a byte of the COLORREF written as a decimal number.

#include "platform/ColorRef.h"

namespace tinyxml2 {
class XMLElement;
}

// Red, Green and Blue of cr, in that order.
void WriteColorAttributes(tinyxml2::XMLElement* element, ColorRef cr);

// Each of Red, Green and Blue that holds a number replaces its byte of cr with the number's low
// 8 bits; a missing attribute, or one that holds no number, leaves its byte as it is. A null
// element changes nothing.
void ReadColorAttributes(const tinyxml2::XMLElement* element, ColorRef& cr);
