#pragma once

#include <memory>

// Whether the computer has a network connection at all: the cheap check the program makes
// before it asks a web service for something it only shows in passing.
class IConnectionState
{
public:
    virtual ~IConnectionState() = default;
    virtual bool Connected() const = 0;
};

// The system's own answer: connected while a network interface other than the loopback is
// up, running and has an address.
std::shared_ptr<IConnectionState> SystemConnectionState();
