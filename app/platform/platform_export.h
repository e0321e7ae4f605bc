#pragma once

// Symbols of the platform-services library, shared by the host and the application.
#define VX_PLATFORM_EXPORT __attribute__((visibility("default")))
