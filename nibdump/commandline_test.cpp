// nibdump tests: the built program run from its command line.
