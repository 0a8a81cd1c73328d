/*
 * Adds the `prefs` subcommand, which lists the save store or reads, sets, deletes or clears its
 * entries. The options are filled during parsing, and a single callback then opens the store and
 * picks the operation by the subcommand given. Changes are made in memory first and reach the file
 * through Save, whose failure ends the command with an error.
 */
#include <fmt/format.h>

#include <charconv>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/AppContext.h"
#include "app/Commands.h"
#include "app/Escaped.h"

namespace app {

namespace {

struct PrefsOptions {
    AppOptions common;
    std::string key;
    std::string value;
    bool asInt = false;
};

using Value = platform::KeyValueStore::Value;

// A value holds either a 64-bit integer or a string, so whatever is not the one is the other.
const char* TypeName(const Value& value) {
    return std::holds_alternative<std::int64_t>(value) ? "int" : "string";
}

// The type is written beside the value so that the integer 5 and the string "5" stay easy to tell
// apart.
nlohmann::json ToJson(const Value& value) {
    nlohmann::json entry{{"type", TypeName(value)}};
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
        entry["value"] = *number;
    } else {
        entry["value"] = std::get<std::string>(value);
    }
    return entry;
}

// Quotes inside the text get a backslash, so the closing one stays recognisable: say "no" is shown
// as "say \"no\"".
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : Escaped(text)) {
        out += c == '"' ? std::string("\\\"") : std::string(1, c);
    }
    return out + "\"";
}

// Stored text need not be valid UTF-8; JSON output replaces what is not.
std::string Dump(const nlohmann::json& json) {
    return json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

void List(const platform::KeyValueStore& store, bool json) {
    const auto& entries = store.Entries();
    if (json) {
        // An explicit object makes an empty store print {} instead of null.
        nlohmann::json out = nlohmann::json::object();
        for (const auto& [key, value] : entries) {
            out[key] = ToJson(value);
        }
        fmt::print("{}\n", Dump(out));
        return;
    }
    for (const auto& [key, value] : entries) {
        // One line per entry: strings quoted, so that empty values stay visible, and control
        // characters escaped, so that a line break in a key or value cannot forge an entry.
        std::string shown = std::holds_alternative<std::int64_t>(value)
                                ? std::to_string(std::get<std::int64_t>(value))
                                : Quoted(std::get<std::string>(value));
        fmt::print("{}  {}  {}\n", Escaped(key), TypeName(value), shown);
    }
}

void Get(const platform::KeyValueStore& store, const PrefsOptions& options,
         const std::filesystem::path& file) {
    auto it = store.Entries().find(options.key);
    if (it == store.Entries().end()) {
        Fail(fmt::format("No key \"{}\" in the store {}", options.key, file.string()));
    }
    // JSON gives an object with the key as its one member, in the same form as an entry of the
    // full listing.
    if (options.common.json) {
        fmt::print("{}\n", Dump(nlohmann::json{{options.key, ToJson(it->second)}}));
    } else if (const auto* number = std::get_if<std::int64_t>(&it->second)) {
        fmt::print("{}\n", *number);
    } else {
        // Printed as stored, without the quotes and escapes of the listing, so that a script gets
        // the exact text.
        fmt::print("{}\n", std::get<std::string>(it->second));
    }
}

void Set(platform::KeyValueStore& store, const PrefsOptions& options) {
    if (options.asInt) {
        int number = 0;
        const char* end = options.value.data() + options.value.size();
        auto [stop, error] = std::from_chars(options.value.data(), end, number);
        // The whole text must be one number that fits an int: "12x" stops before the end,
        // "3000000000" is out of range, and "+5" is refused because from_chars takes no plus sign.
        // The throw comes before the store is touched.
        if (options.value.empty() || error != std::errc() || stop != end) {
            throw CLI::ValidationError(
                "VALUE",
                fmt::format("\"{}\" is not an integer (the store keeps 32-bit integers)", options.value));
        }
        store.SetInt(options.key, number);
    } else {
        store.SetString(options.key, options.value);
    }
}

void Save(platform::KeyValueStore& store, const std::filesystem::path& file) {
    if (!store.Save()) {
        Fail(fmt::format("The store {} was not changed", file.string()));
    }
}

}  // namespace

void AddPrefsCommand(CLI::App& root) {
    // Shared with the callback, which runs after this function has returned. The subcommands write
    // to the same `key` field, which works because at most one of them can be given.
    auto options = std::make_shared<PrefsOptions>();
    auto* prefs =
        root.add_subcommand("prefs", "Show or edit the save store (lists every key without a subcommand)");
    AddCommonOptions(*prefs, options->common);

    auto* get = prefs->add_subcommand("get", "Print the value of KEY");
    get->add_option("KEY", options->key)->required();
    auto* set = prefs->add_subcommand("set", "Store VALUE under KEY and save");
    set->add_option("KEY", options->key)->required();
    set->add_option("VALUE", options->value)->required();
    set->add_flag("--int", options->asInt, "Store VALUE as an integer");
    auto* remove = prefs->add_subcommand("delete", "Delete KEY and save");
    remove->add_option("KEY", options->key)->required();
    auto* clear = prefs->add_subcommand("clear", "Delete every key and save");
    for (CLI::App* command : {get, set, remove, clear}) {
        command->fallthrough();  // the common options may follow the subcommand
    }
    // None is allowed too, and means the listing.
    prefs->require_subcommand(0, 1);

    prefs->callback([=] {
        bool keyed =
            prefs->got_subcommand(get) || prefs->got_subcommand(set) || prefs->got_subcommand(remove);
        // `required()` only demands that the argument is present, so an explicit "" gets this far.
        // It is refused before the store is opened.
        if (keyed && options->key.empty()) {
            throw CLI::ValidationError("KEY", "a key cannot be empty");
        }
        // Built here and not earlier, because the common options have their values only once
        // parsing is done.
        AppContext context(options->common);
        platform::KeyValueStore& store = context.Store();
        const std::filesystem::path file = context.StoreFile();
        if (prefs->got_subcommand(get)) {
            Get(store, *options, file);
        } else if (prefs->got_subcommand(set)) {
            Set(store, *options);
            Save(store, file);
        } else if (prefs->got_subcommand(remove)) {
            // Deleting an absent key is reported as a failure, as with `get`, and the file is not
            // rewritten.
            if (!store.HasKey(options->key)) {
                Fail(fmt::format("No key \"{}\" in the store {}", options->key, file.string()));
            }
            store.DeleteKey(options->key);
            Save(store, file);
        } else if (prefs->got_subcommand(clear)) {
            // Needs no key and no check: clearing a store that is already empty simply saves it
            // again.
            store.DeleteAll();
            Save(store, file);
        } else {
            List(store, options->common.json);
        }
    });
}

}  // namespace app
