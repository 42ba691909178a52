#pragma once

#include <string>
#include <vector>

// Runs the asset generator into a fresh temporary folder (once per test program) and
// returns that folder, removed at exit. GeneratedDataStatus is the generator's exit status
// (the models are checked even when another writer failed, so each fault shows on its own).
const std::string& GeneratedData();
int GeneratedDataStatus();

// The Data/ folder the build wrote with this same generator (its stamp reruns the generator
// whenever the generator changes). Checks of the content read it rather than generating
// everything again in each test process: CTest runs every test in a process of its own.
std::string BuiltData();

// Runs the generator with the given argument string; returns its exit status.
int RunAssetgen(const std::string& arguments);

// Makes a new empty temporary folder, removed at exit.
std::string MakeTempFolder(const std::string& label);

// Every regular file under `folder`, as sorted paths relative to it.
std::vector<std::string> ListFiles(const std::string& folder);

std::string ReadBytes(const std::string& path);
