#pragma once

#include "platform/Exceptions.h"

// One class per web-service client. They carry nothing but the message, so a caller can
// tell whose failure it is by the type alone.
//
// A status other than 200 from the price, delivery-date, order-id and configuration
// services raises the general Exception; their own classes mark an answer that could not
// be read. A failed transport (refused, time-out, name look-up) raises
// EHttpTransportException (HttpClient.h), which is none of these.

// Datasheet request or its answers (product-data service).
class EPdhDatasheetException : public Exception
{
public:
    using Exception::Exception;
};

// Media-assets request or its answers (product-data service).
class EPdhMediaAssetsException : public Exception
{
public:
    using Exception::Exception;
};

// Unreadable price answer.
class EPricingException : public Exception
{
public:
    using Exception::Exception;
};

// Unreadable delivery-date answer.
class EDeliveryDateException : public Exception
{
public:
    using Exception::Exception;
};

// Unreadable order-id answer.
class EOrderIdException : public Exception
{
public:
    using Exception::Exception;
};

// Unreadable configuration-check answer.
class EConfigCheckException : public Exception
{
public:
    using Exception::Exception;
};

// Failure of the offline configuration starter.
class ECppOfflineException : public Exception
{
public:
    using Exception::Exception;
};

// Material-information status other than 200; the sender catches it itself.
class EMisException : public Exception
{
public:
    using Exception::Exception;
};
