#pragma once

#include <optional>
#include <string>

// Small readers for the one-line JSON answers of the automation channel, enough for tests to
// pick out the objects and numbers they check.

// The first object (from its '{' to its matching '}') that holds "title":"<title>" itself, or ""
// when there is none. Objects nested inside it come with it.
std::string ObjectWithTitle(const std::string& json, const std::string& title);

// The number that follows the first "key": in the text.
std::optional<int> NumberField(const std::string& json, const std::string& key);
