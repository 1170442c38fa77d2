#pragma once

// Whether the standard error goes to a terminal that a user watches, rather than to a file
// or a pipe: what a line rewritten in place is only fit for.
bool standard_error_is_terminal();
