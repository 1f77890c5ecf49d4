/*
 * Gives the derived-value class its default constructor and destructor.
 */
#include "vehicle/VDerivedValues.h"

VDerivedValues::VDerivedValues() = default;
VDerivedValues::~VDerivedValues() = default;

void VDerivedValues::Update(J1939Parser&) {}

void VDerivedValues::SetRollingBufferSize(uint32_t) {}
