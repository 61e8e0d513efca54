package org.grimtide.testhost;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * The game's settings folder as a person reads it: settings.txt ("key=type:value" lines), then the journal's
 * records ("J generation length crc key=type:value") replayed over it. Keys here are plain, so no unescaping.
 */
public final class SettingsFile {
    private final Map<String, String> values = new HashMap<>();

    private SettingsFile() {}

    public static SettingsFile read(Path folder) throws IOException {
        SettingsFile file = new SettingsFile();
        Path settings = folder.resolve("settings.txt");
        if (Files.exists(settings)) {
            for (String line : Files.readAllLines(settings, StandardCharsets.UTF_8)) {
                if (!line.startsWith("#"))
                    file.put(line);
            }
        }
        Path journal = folder.resolve("settings.journal");
        if (Files.exists(journal)) {
            for (String line : Files.readAllLines(journal, StandardCharsets.UTF_8)) {
                String[] parts = line.split(" ", 5);
                if (parts.length == 5 && parts[0].equals("J"))
                    file.put(parts[4]);
            }
        }
        return file;
    }

    /** A hand-edited settings file (no checksum), as a player restoring a saved game would write it. */
    public static void write(Path folder, List<String> entries) throws IOException {
        StringBuilder text = new StringBuilder("# grimtide settings v1 generation=1 crc32=edited\n");
        for (String entry : entries)
            text.append(entry).append('\n');
        Files.write(folder.resolve("settings.txt"), text.toString().getBytes(StandardCharsets.UTF_8));
    }

    public int getInt(String key, int fallback) {
        String value = values.get(key);
        if (value == null)
            return fallback;
        if (!value.startsWith("int:"))
            throw new AssertionError(key + " is not an int: " + value);
        return Integer.parseInt(value.substring(4));
    }

    private void put(String entry) {
        int eq = entry.indexOf('=');
        if (eq > 0)
            values.put(entry.substring(0, eq), entry.substring(eq + 1));
    }
}
