/*
 * Defines the decoder's global pointer, null until CreateVehicleObjects creates one.
 */
#include "vehicle/J1587Decoder.h"

J1587Decoder* g_pJ1587Decoder = nullptr;

J1587Decoder::J1587Decoder() = default;
J1587Decoder::~J1587Decoder() = default;

void J1587Decoder::DecodePacket(const uint8_t*) {}
