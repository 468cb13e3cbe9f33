// Component catalogue.
