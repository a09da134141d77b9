#pragma once
// Checks an emitted skin container against what the program's forms rely on: the container
// bytes, every required element present with the right class, rectangles inside their pictures
// and state images of one size, the nine-slice and strip rules, no negative geometry, animation
// frame counts, masks of black and white only and of their picture's size, and a load → save
// round trip equal to the ini text inside the container. Pure function; any thread (it builds a
// skin data object of its own, which sends no messages).

#include <cstdint>
#include <string>
#include <vector>

namespace skingen {

// The faults found, one text each; empty when the container is sound. Fixed selects the fixed
// skin's list of required elements.
std::vector<std::string> ValidateContainer(const std::vector<std::uint8_t>& Bytes, bool Fixed);

// The ini text inside a container's payload (after the pictures); raises std::runtime_error for
// a container or payload that does not parse.
std::string ContainerIniText(const std::vector<std::uint8_t>& Bytes);

}  // namespace skingen
