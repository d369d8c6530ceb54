// Node has no IndexedDB: the file store's tests take the npm package that
// implements it in memory (tests/web/package.json), as a browser's page
// would find its own.
if (typeof indexedDB === "undefined")
    require("fake-indexeddb/auto");
