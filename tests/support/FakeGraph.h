#pragma once
// A scripted media graph for unit tests (filled in with the engine logic).
