#pragma once

#include "engine/core/Log.h"
#include "engine/settings/MemorySettingsStore.h"
#include "engine/settings/SettingsStore.h"
#include "foundation/GameGlobals.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

// A fresh in-memory settings store and fresh globals for every test, so each case starts like a first launch.
class ProgressStoreFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto memory = std::make_unique<engine::MemorySettingsStore>();
        store = memory.get();
        engine::SettingsStore::install(std::move(memory));
        GameGlobals::reset();
        engine::Log::resetOnce();
    }

    void TearDown() override
    {
        engine::SettingsStore::install(std::make_unique<engine::MemorySettingsStore>());
        GameGlobals::reset();
    }

    // Everything written so far, as key -> stored text.
    std::map<std::string, std::string> written() const
    {
        std::map<std::string, std::string> out;
        for (const auto& [key, text] : store->entries()) {
            out[key] = text;
        }
        return out;
    }

    engine::MemorySettingsStore* store = nullptr;
};
