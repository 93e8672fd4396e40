/// <reference types="vitest/config" />
import { defineConfig } from "vite";
import react from "@vitejs/plugin-react";

// The native build embeds ui/dist as a flat table of files, so every output
// lands at the top level with a stable prefix and a content hash.
export default defineConfig({
  plugins: [react()],
  base: "/",
  // `HM_BRIDGE=http://127.0.0.1:<port> npx vite` serves the page against a running hallowmark-web.
  server: process.env.HM_BRIDGE ? { proxy: { "/invoke": process.env.HM_BRIDGE } } : undefined,
  build: {
    outDir: "dist",
    emptyOutDir: true,
    assetsDir: "",
    assetsInlineLimit: 0,
    modulePreload: { polyfill: false },
    rollupOptions: {
      input: "index.html",
      output: {
        entryFileNames: "index-[hash].js",
        chunkFileNames: "[name]-[hash].js",
        assetFileNames: "[name]-[hash][extname]",
      },
    },
  },
  test: {
    environment: "jsdom",
    globals: true,
    setupFiles: ["src/test/setup.ts"],
    css: false,
    // jsdom renders slowly on a loaded two-core CI machine.
    testTimeout: 15000,
  },
});
