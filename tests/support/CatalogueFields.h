#pragma once
// The catalogue as text, to compare whole catalogues: one entry per definition in list order,
// every field of it joined by '|', each float as the shortest text that reads back as the same
// float.

#include <string>
#include <vector>

std::vector<std::string> CatalogueFields();
