/*
 * Redirects a stream into a string buffer until destruction restores its old buffer.
 */
#include "tests/support/CapturedStream.h"

CapturedStream::CapturedStream(std::ostream& stream)
    : stream_(stream), saved_(stream.rdbuf(captured_.rdbuf())) {}

CapturedStream::~CapturedStream() { stream_.rdbuf(saved_); }
